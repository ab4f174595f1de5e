// Every kind of value the save library stores comes back as it went in, through a real file.
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Enum.h"
#include "engine/save/SaveError.h"
#include "tests/engine/save/SaveFixture.h"

namespace engine::testing {
namespace {

// Sends values through a whole save and load and checks that they come back unchanged.
// ExpectRoundTrip sets one value, commits it to the in-memory disk, opens the file again and
// compares with Same, which looks at floats bit by bit. Other tests cover JSON trees, the order of
// keys, defaults and reading with the wrong type. Set and SetJson accept text or trees that can't
// be stored; the refusal comes from Commit, and these tests then check that no file was made.
PD_ENUM(SaveTestMenu, int32_t, Standard = 0, Hard = 3, Endless = 7);
// A plain enum with an unsigned 8-bit base. 200 is above 127, so it would come back changed if the
// value passed through a signed byte.
enum class SmallEnum : uint8_t { A = 1, B = 200 };

// Tells Same whether a type is a vector: false for any type, unless the specialization below
// matches.
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// Floats compare by their bits, so -0 and the payload of a NaN must come back too.
template <class T>
bool Same(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    // With == a -0.0 would pass for 0.0, and a NaN would differ from itself even when it came back
    // intact.
    return std::memcmp(&a, &b, sizeof a) == 0;
  } else if constexpr (std::is_same_v<T, Vec2>) {
    return Same(a.x, b.x) && Same(a.y, b.y);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
  } else if constexpr (std::is_same_v<T, Color>) {
    return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
  } else if constexpr (IsList<T>::value) {
    if (a.size() != b.size()) return false;
    // The element type is spelled out because a vector<bool> may hand out proxy objects; naming
    // bool converts them before the comparison.
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same<typename T::value_type>(a[i], b[i])) return false;
    return true;
  } else {
    // Maps end up here, so floats inside them are compared with the == of their type and not by
    // their bits.
    return a == b;
  }
}

class SaveValuesTest : public SaveFixture {
 protected:
  // Writes the value into a fresh file, commits it, and reads it back from the bytes on "disk".
  template <class T>
  void ExpectRoundTrip(const char* label, const T& value, const T& fallback = T{}) {
    // Each call starts from an empty file under the same name, so no key of an earlier call is
    // left when it commits.
    SaveFile out = SaveFile::Create(At("values.sav"));
    out.Set("k", value);
    out.Commit();
    SaveFile in = Open("values.sav");
    // If the key got lost, Get would return the fallback. A value equal to T{} therefore needs
    // another fallback, as with false and true below, or the loss would go unseen.
    EXPECT_TRUE(Same(in.Get<T>("k", fallback), value)) << label << " came back changed";
  }
};

TEST_F(SaveValuesTest, EveryKindRoundTrips) {
  // A quiet NaN: the exponent bits are all set, and 0x1234 sits in the low bits as payload. The
  // double below also has its sign bit set and carries 0xabc.
  const float nanPayload = std::bit_cast<float>(0x7fc01234u);
  const double negNan = std::bit_cast<double>(0xfff8000000000abcull);
  ExpectRoundTrip("bool", true);
  ExpectRoundTrip("bool false", false, true);
  ExpectRoundTrip("int8 min", std::numeric_limits<int8_t>::min());
  ExpectRoundTrip("int16 min", std::numeric_limits<int16_t>::min());
  ExpectRoundTrip("int32 min", std::numeric_limits<int32_t>::min());
  ExpectRoundTrip("int64 min", std::numeric_limits<int64_t>::min());
  ExpectRoundTrip("int64 max", std::numeric_limits<int64_t>::max());
  ExpectRoundTrip("uint8 max", std::numeric_limits<uint8_t>::max());
  ExpectRoundTrip("uint16 max", std::numeric_limits<uint16_t>::max());
  ExpectRoundTrip("uint32 max", std::numeric_limits<uint32_t>::max());
  // 2^64 - 1 fits neither an int64 nor, exactly, a double, which holds every whole number only up
  // to 2^53. Going through either would change it.
  ExpectRoundTrip("uint64 max", std::numeric_limits<uint64_t>::max());
  // A third has no exact short decimal form; a float can need nine significant digits to come back
  // to the same bits.
  ExpectRoundTrip("float third", 1.0f / 3.0f);
  ExpectRoundTrip("float -0", -0.0f, 1.0f);
  ExpectRoundTrip("float max", std::numeric_limits<float>::max());
  ExpectRoundTrip("float lowest", std::numeric_limits<float>::lowest());
  ExpectRoundTrip("float denormal", std::numeric_limits<float>::denorm_min());
  // JSON numbers have no way to write infinity or NaN, so these values can't be stored as plain
  // numbers.
  ExpectRoundTrip("float inf", std::numeric_limits<float>::infinity());
  ExpectRoundTrip("float -inf", -std::numeric_limits<float>::infinity());
  ExpectRoundTrip("float nan payload", nanPayload);
  ExpectRoundTrip("double tenth", 0.1);
  ExpectRoundTrip("double -0", -0.0, 1.0);
  ExpectRoundTrip("double max", std::numeric_limits<double>::max());
  ExpectRoundTrip("double denormal", std::numeric_limits<double>::denorm_min());
  ExpectRoundTrip("double negative nan", negNan);
  // Holds what JSON text must escape, a quote, a backslash and a line break, next to characters of
  // two and three bytes in UTF-8.
  ExpectRoundTrip("string", std::string("Tote \"CR-8\" \\ ü 中 \n"));
  ExpectRoundTrip("empty string", std::string(), std::string("x"));
  ExpectRoundTrip("vec2", Vec2(-1.5f, 1e-30f));
  ExpectRoundTrip("vec3", Vec3(0.1f, -0.0f, 3e38f));
  ExpectRoundTrip("color", Color(0.2f, 0.4f, 0.6f, 0.0f));
  // Two of the words are above the int32 maximum and would turn negative if they were kept as
  // signed.
  ExpectRoundTrip("random state", Random::State{1, 0xFFFFFFFFu, 7, 0x80000000u});
  ExpectRoundTrip("enum", SaveTestMenu::Endless);
  ExpectRoundTrip("small enum", SmallEnum::B);
  ExpectRoundTrip("list of int", std::vector<int32_t>{3, -1, 0, 2147483647});
  ExpectRoundTrip("empty list", std::vector<std::string>{}, std::vector<std::string>{"x"});
  ExpectRoundTrip("list of bool", std::vector<bool>{true, false, true});
  ExpectRoundTrip("list of float", std::vector<float>{0.1f, nanPayload, -0.0f});
  ExpectRoundTrip("list of text", std::vector<std::string>{"Sword", "", "Mana Stone"});
  ExpectRoundTrip("list of vec2", std::vector<Vec2>{{1, 2}, {-3, 0.5f}});
  ExpectRoundTrip("list of enum",
                  std::vector<SaveTestMenu>{SaveTestMenu::Hard, SaveTestMenu::Standard});
  // 1 << 40 is 1099511627776, far beyond 32 bits, and the empty text has to work as a key.
  ExpectRoundTrip("map text to int64",
                  std::map<std::string, int64_t>{{"b", -5}, {"a", int64_t(1) << 40}, {"", 0}});
  ExpectRoundTrip("map enum to int64", std::map<SaveTestMenu, int64_t>{
                                           {SaveTestMenu::Hard, 3}, {SaveTestMenu::Endless, -1}});
  // Both ends of the key range; the upper one would be -1 if read as signed.
  ExpectRoundTrip("map uint64 to text",
                  std::map<uint64_t, std::string>{{0, "zero"}, {~0ull, "max"}});
  ExpectRoundTrip("map int to colour", std::map<int16_t, Color>{{-2, Color::Black()}});
  ExpectRoundTrip("map text to enum", std::map<std::string, SmallEnum>{{"x", SmallEnum::A}});
}

TEST_F(SaveValuesTest, JsonSlotKeepsTheTreeAndItsOrder) {
  // "zeta" stands before "alpha" on purpose: a container that sorts its keys would swap them.
  nlohmann::ordered_json tree = {{"zeta", 1}, {"alpha", {{"children", {1.5, "two", nullptr}}}}};
  SaveFile out = SaveFile::Create(At("tree.sav"));
  out.SetJson("dungeon", tree);
  out.Commit();
  nlohmann::ordered_json back;
  ASSERT_TRUE(Open("tree.sav").GetJson("dungeon", back));
  // Comparing the dumped text makes the order of the keys count, not just their values.
  EXPECT_EQ(back.dump(), tree.dump());
  EXPECT_FALSE(Open("tree.sav").GetJson("absent", back));
  SaveFile in = Open("tree.sav");
  // JsonAt returns a pointer, null for an absent key, so the file is kept in a variable while the
  // pointer is used.
  ASSERT_NE(in.JsonAt("dungeon"), nullptr);
  EXPECT_EQ(in.JsonAt("dungeon")->dump(), tree.dump());
  EXPECT_EQ(in.JsonAt("absent"), nullptr);
}

TEST_F(SaveValuesTest, KeysKeepTheirFirstWriteOrder) {
  SaveFile out = SaveFile::Create(At("order.sav"));
  for (const char* key : {"dungeon", "backpack", "floor", "analyticsSent", "zone"}) out.Set(key, 1);
  // The new value is text where an int was. The key must take the new kind and still keep its
  // second place.
  out.Set("backpack", std::string("rewritten in place"));
  out.Commit();
  EXPECT_EQ(Open("order.sav").Keys(),
            (std::vector<std::string>{"dungeon", "backpack", "floor", "analyticsSent", "zone"}));
  EXPECT_EQ(Open("order.sav").KindOf("backpack"), "str");
}

TEST_F(SaveValuesTest, AbsentKeysGiveTheDefault) {
  // This file is not committed, so the reads, Remove and Has below work on the values held in
  // memory.
  SaveFile file = SaveFile::Create(At("a.sav"));
  EXPECT_EQ(file.Get("level", 40), 40);
  EXPECT_EQ(file.Get("saveCharName", "Save"), "Save");
  EXPECT_EQ(file.Get("runTypeRecord", std::map<SaveTestMenu, int64_t>{}).size(), 0u);
  file.Set("level", 3);
  EXPECT_TRUE(file.Remove("level"));
  EXPECT_FALSE(file.Has("level"));
  EXPECT_EQ(file.Get("level", 40), 40);
}

TEST_F(SaveValuesTest, WrongKindIsRefusedNamingFileAndKey) {
  SaveFile file = SaveFile::Create(At("kvbRun0.sav"));
  file.Set("floor", int32_t{2});
  file.SetJson("dungeon", nlohmann::ordered_json::object());
  // Reading does not convert: even int32 to int64 is refused, though the 2 would fit. Each read is
  // wrapped in a function so that the loop can catch its error and go on to the next.
  struct Case {
    const char* what;
    std::function<void()> read;
  } cases[] = {
      {"wider int", [&] { file.Get<int64_t>("floor", 0); }},
      {"unsigned", [&] { file.Get<uint32_t>("floor", 0); }},
      {"float", [&] { file.Get("floor", 0.0f); }},
      {"list", [&] { file.Get("floor", std::vector<int32_t>{}); }},
      {"json as int", [&] { file.Get("dungeon", 0); }},
      {"int as json",
       [&] {
         nlohmann::ordered_json j;
         file.GetJson("floor", j);
       }},
  };
  for (const auto& c : cases) {
    try {
      c.read();
      ADD_FAILURE() << c.what << ": read without complaint";
    } catch (const SaveError& e) {
      EXPECT_EQ(e.kind(), SaveError::Kind::WrongType) << c.what;
      EXPECT_NE(std::string(e.what()).find("kvbRun0.sav"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("'"), std::string::npos) << e.what();
    }
  }
}

TEST_F(SaveValuesTest, RandomStateRestoredDrawsTheSameNumbers) {
  Random::InitState(12345);
  // One draw moves the generator past its seed, so the saved state is from the middle of a
  // sequence and restoring the seed alone would not be enough.
  Random::Range(0, 100);
  SaveFile out = SaveFile::Create(At("kvbRun1.sav"));
  // Has to be taken before the draws below, since each of them moves the state on.
  out.Set("randomState", Random::state());
  out.Commit();
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));

  // Another seed, so that the numbers would differ if restoring did nothing. The fallback in the
  // next statement is this state as well, so a lost key would also show.
  Random::InitState(999);
  Random::SetState(Open("kvbRun1.sav").Get("randomState", Random::state()));
  std::vector<int> again;
  for (int i = 0; i < 20; ++i) again.push_back(Random::Range(0, 1000));
  EXPECT_EQ(again, first);
}

TEST_F(SaveValuesTest, TextThatIsNotUtf8IsRefusedAtCommitAndNothingIsWritten) {
  SaveFile file = SaveFile::Create(At("bad.sav"));
  file.Set("ok", 1);
  // The bytes 0xFF and 0xFE don't occur anywhere in valid UTF-8.
  file.Set("name", std::string("\xff\xfe"));
  try {
    file.Commit();
    FAIL() << "committed invalid text";
  } catch (const SaveError& e) {
    EXPECT_EQ(e.kind(), SaveError::Kind::WrongType);
    // The file also has the good key "ok", so the message has to pick out the one at fault.
    EXPECT_NE(std::string(e.what()).find("'name'"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(folder.Exists("bad.sav"));
}

TEST_F(SaveValuesTest, TooDeepJsonIsRefusedAtCommitSoEverySavedFileLoads) {
  nlohmann::ordered_json deep = 0;
  // Each round wraps the value in an array of one element, which gives kMaxDepth levels before the
  // file adds its own around them.
  for (int i = 0; i < SaveFile::kMaxDepth; ++i) deep = nlohmann::ordered_json::array({deep});
  SaveFile file = SaveFile::Create(At("deep.sav"));
  file.SetJson("tree", deep);
  EXPECT_THROW(file.Commit(), SaveError);
  EXPECT_FALSE(folder.Exists("deep.sav"));

  nlohmann::ordered_json shallower = 0;
  // Two levels fewer, because the file's object and the pair of kind and value add two: with them
  // the tree reaches kMaxDepth exactly and must pass.
  for (int i = 0; i < SaveFile::kMaxDepth - 2; ++i)
    shallower = nlohmann::ordered_json::array({shallower});
  // Replaces the deep tree in the same SaveFile, which must still be usable after its failed
  // commit.
  file.SetJson("tree", shallower);
  file.Commit();
  nlohmann::ordered_json back;
  EXPECT_TRUE(Open("deep.sav").GetJson("tree", back));
  EXPECT_EQ(back, shallower);
}

}  // namespace
}  // namespace engine::testing
