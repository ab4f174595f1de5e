/*
 * Writes described records to JSON, reads them back, and checks the values, the defaults and the
 * exact wording of each problem. A record lists its fields once in Describe, and both the writer
 * and the reader are passed through it, so the two directions use the same names. Problems don't
 * throw; they gather in errors(), which is read after Finish, since a key can be called unknown
 * only when all fields have been visited. The last tests drive the writer by hand, to check the
 * nesting of objects and lists.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "TestTypes.h"
#include "engine/core/Engine.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFieldWriter.h"

using namespace engine;
using datatest::Kind;
using datatest::Stats;
using nlohmann::json;

namespace {

// A record with every plain field kind, for round trips without objects.
struct Record {
  bool flag = false;
  int32_t i32 = 0;
  int64_t i64 = 0;
  uint32_t u32 = 0;
  std::vector<float> floats;
  std::vector<double> doubles;
  std::string text;
  Kind kind = Kind::Damage;
  Vec2 v2;
  Color color;
  Rect rect;
  Stats stats;
  std::vector<Stats> more;
  std::vector<bool> bits;
  // The names given here are the JSON keys. A member left out would not be written, and its key in
  // a text would be reported as an unknown field.
  void Describe(FieldVisitor& v) {
    Field(v, "flag", flag);
    Field(v, "i32", i32);
    Field(v, "i64", i64);
    Field(v, "u32", u32);
    Field(v, "floats", floats);
    Field(v, "doubles", doubles);
    Field(v, "text", text);
    Field(v, "kind", kind);
    Field(v, "v2", v2);
    Field(v, "color", color);
    Field(v, "rect", rect);
    Field(v, "stats", stats);
    Field(v, "more", more);
    Field(v, "bits", bits);
  }
};

// Comparing bits tells -0.0f from 0.0f, which == treats as equal. Copying with memcpy reads the
// representation without breaking the aliasing rules.
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
uint64_t Bits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// Reads into r as it stands, so values set by the caller act as defaults. File and pointer become
// the start of each message: a problem in i32 is reported at items/record.json: /fields/i32.
std::vector<std::string> Read(Record& r, const std::string& text) {
  json j = json::parse(text);
  JsonReadOptions o;
  o.file = "items/record.json";
  o.pointer = "/fields";
  JsonFieldReader reader(j, o);
  r.Describe(reader);
  reader.Finish();
  return reader.errors();
}

TEST(JsonFields, WrittenValuesReadBackBitForBit) {
  Record out;
  out.flag = true;
  out.i32 = std::numeric_limits<int32_t>::min();
  out.i64 = std::numeric_limits<int64_t>::max();
  out.u32 = std::numeric_limits<uint32_t>::max();
  // The order matters at both ends: the check on the text looks for 0.1 right after the bracket,
  // and the comparing loop leaves out the last entry, the NaN. JSON has no number for infinity or
  // NaN, so these only return if writer and reader agree on another form.
  out.floats = {0.1f,
                1.0f / 3.0f,
                std::nextafter(1.0f, 2.0f),
                FLT_MAX,
                -FLT_MAX,
                FLT_MIN,
                std::numeric_limits<float>::denorm_min(),
                -0.0f,
                16777216.0f,
                1e-7f,
                std::numeric_limits<float>::infinity(),
                -std::numeric_limits<float>::infinity(),
                std::numeric_limits<float>::quiet_NaN()};
  out.doubles = {0.1,
                 1.0 / 3.0,
                 DBL_MAX,
                 DBL_MIN,
                 std::numeric_limits<double>::denorm_min(),
                 -0.0,
                 std::numeric_limits<double>::infinity()};
  // Has a letter outside ASCII, quotes and a line break, so the text must survive both escaping
  // and UTF-8.
  out.text = "Mjölnir \"quoted\"\n";
  out.kind = Kind::Heal;
  out.v2 = {-1.25f, 3};
  out.color = {0.2f, 0.4f, 0.6f, 0.8f};
  out.rect = {1, 2, 3, 4};
  out.stats.power = 9;
  out.stats.tags = {"a", "b"};
  out.more = {Stats{2, 0.75f, {"x"}}, Stats{3, 1.5f, {}}};
  out.bits = {true, false, true};

  JsonFieldWriter writer(JsonWriteOptions{});
  out.Describe(writer);
  ASSERT_TRUE(writer.errors().empty());
  std::string text = writer.result().dump();
  // Widened to double, 0.1f would be written as 0.10000000149011612, which reads back correctly
  // but is poor to edit by hand.
  EXPECT_NE(text.find("\"floats\":[0.1,"), std::string::npos)
      << "floats are written short: " << text;

  Record in;
  ASSERT_EQ(Read(in, text), std::vector<std::string>{});
  EXPECT_EQ(in.flag, out.flag);
  EXPECT_EQ(in.i32, out.i32);
  EXPECT_EQ(in.i64, out.i64);
  EXPECT_EQ(in.u32, out.u32);
  ASSERT_EQ(in.floats.size(), out.floats.size());
  // Stops one short of the end: a NaN need not come back with the same bits, so it is checked with
  // isnan instead.
  for (size_t i = 0; i + 1 < out.floats.size(); ++i)
    EXPECT_EQ(Bits(in.floats[i]), Bits(out.floats[i])) << i;
  EXPECT_TRUE(std::isnan(in.floats.back()));
  ASSERT_EQ(in.doubles.size(), out.doubles.size());
  for (size_t i = 0; i < out.doubles.size(); ++i)
    EXPECT_EQ(Bits(in.doubles[i]), Bits(out.doubles[i])) << i;
  EXPECT_EQ(in.text, out.text);
  EXPECT_EQ(in.kind, Kind::Heal);
  EXPECT_EQ(in.v2, out.v2);
  EXPECT_EQ(in.color, out.color);
  EXPECT_EQ(in.rect, out.rect);
  EXPECT_EQ(in.stats.power, 9);
  EXPECT_EQ(in.stats.tags, out.stats.tags);
  ASSERT_EQ(in.more.size(), 2u);
  EXPECT_EQ(in.more[0].tags, std::vector<std::string>{"x"});
  EXPECT_EQ(in.more[1].weight, 1.5f);
  EXPECT_EQ(in.bits, out.bits);
}

TEST(JsonFields, HandWrittenDecimalsReadAsTheNearestFloat) {
  Record r;
  // The value -3.4028234e38 rounds to the lowest finite float and must not count as out of range.
  // 1e-45 is nearest to the smallest denormal, about 1.4e-45, and must not become zero. A 2
  // without a decimal point is a valid float too.
  ASSERT_EQ(Read(r, R"({"floats": [0.1, 2, -3.4028234e38, 1e-45, 0.3]})"),
            std::vector<std::string>{});
  EXPECT_EQ(r.floats, (std::vector<float>{0.1f, 2.0f, -3.4028234e38f, 1e-45f, 0.3f}));
}

TEST(JsonFields, MissingKeysKeepDefaults) {
  Record r;
  r.i32 = 42;
  r.floats = {1, 2};
  r.stats.tags = {"keep"};
  r.more = {Stats{5, 0, {}}};
  // Defaults are kept field by field, also inside a nested record: power in stats is replaced
  // while tags beside it stays.
  ASSERT_EQ(Read(r, R"({"text": "only this", "stats": {"power": 3}})"), std::vector<std::string>{});
  EXPECT_EQ(r.text, "only this");
  EXPECT_EQ(r.i32, 42);
  EXPECT_EQ(r.floats, (std::vector<float>{1, 2}));
  EXPECT_EQ(r.stats.power, 3);
  EXPECT_EQ(r.stats.tags, std::vector<std::string>{"keep"});
  ASSERT_EQ(r.more.size(), 1u);
  EXPECT_EQ(r.more[0].power, 5);
}

TEST(JsonFields, AListInTheFileReplacesTheDefaultList) {
  Record r;
  r.floats = {1, 2, 3};
  // An empty list is not the same as a missing key: it clears the default. The new element of more
  // gives only power, so its weight is the 0.5 that Stats starts with.
  ASSERT_EQ(Read(r, R"({"floats": [], "more": [{"power": 8}]})"), std::vector<std::string>{});
  EXPECT_TRUE(r.floats.empty());
  ASSERT_EQ(r.more.size(), 1u);
  EXPECT_EQ(r.more[0].power, 8);
  EXPECT_EQ(r.more[0].weight, 0.5f) << "a new element starts from the record's defaults";
}

TEST(JsonFields, EveryProblemIsReportedWithFileAndPath) {
  const std::string at = "items/record.json: /fields";
  // One wording serves a wrong type, a fraction and a number that is too large: "3", 2.5 and
  // 3000000000 all get it.
  const std::string int32Range = "expected a whole number from -2147483648 to 2147483647";
  // Some cases sit on an edge. 18446744073709551615 fits an unsigned 64-bit number but not i64 and
  // must not wrap to -1. 3.5e38 is a fine double but lies above the largest float, about 3.4e38.
  // In the stats case the unknown powr comes after the bad tag, since unknown keys are reported
  // once the known fields are done. In a pointer ~ is written as ~0 and / as ~1, so the key a~b/c
  // becomes a~0b~1c.
  struct Case {
    const char* json;
    std::vector<std::string> errors;
  } cases[] = {
      {R"({"i33": 3})", {at + "/i33: unknown field"}},
      {R"({"i32": "3"})", {at + "/i32: " + int32Range}},
      {R"({"i32": 2.5})", {at + "/i32: " + int32Range}},
      {R"({"i32": 3000000000})", {at + "/i32: " + int32Range}},
      {R"({"u32": -1})", {at + "/u32: expected a whole number from 0 to 4294967295"}},
      {R"({"i64": 18446744073709551615})",
       {at + "/i64: expected a whole number from -9223372036854775808 to 9223372036854775807"}},
      {R"({"floats": [1, "far"]})", {at + "/floats/1: expected a number"}},
      {R"({"floats": [3.5e38]})", {at + "/floats/0: number out of range for a float"}},
      {R"({"flag": 1})", {at + "/flag: expected true or false"}},
      {R"({"text": null})", {at + "/text: expected a string"}},
      {R"({"kind": "Dmg"})", {at + "/kind: expected one of Damage, Block, Heal"}},
      {R"({"stats": {"powr": 1, "tags": ["a", 2]}})",
       {at + "/stats/tags/1: expected a string", at + "/stats/powr: unknown field"}},
      {R"({"stats": [1]})", {at + "/stats: expected an object"}},
      {R"({"floats": {"a": 1}})", {at + "/floats: expected a list"}},
      {R"({"v2": {"x": 1, "z": 2}})", {at + "/v2/z: unknown field"}},
      {R"({"more": [{"power": 1}, {"wieght": 2}]})", {at + "/more/1/wieght: unknown field"}},
      {R"({"a~b/c": 1})", {at + "/a~0b~1c: unknown field"}},
  };
  for (auto& c : cases) {
    // A new record for each case, so nothing read by one case carries over to the next.
    Record r;
    EXPECT_EQ(Read(r, c.json), c.errors) << c.json;
  }
}

TEST(JsonFields, SkippedFieldsAreNeitherWrittenNorAccepted) {
  Engine e;
  auto* w = GameObject::Create("w")->AddComponent<datatest::Weapon>();
  w->charge = 5;
  JsonWriteOptions wo;
  // charge is described with this flag, so the writer passes over it; damage has no such flag and
  // is written.
  wo.skipFlags = kNoTemplate;
  JsonFieldWriter writer(wo);
  w->Describe(writer);
  EXPECT_FALSE(writer.result().contains("charge"));
  EXPECT_TRUE(writer.result().contains("damage"));

  json j = json::parse(R"({"charge": 3, "damage": 4})");
  JsonReadOptions ro;
  ro.file = "t.json";
  ro.skipFlags = kNoTemplate;
  // Becomes the end of the message. With no pointer set, the place is just /charge.
  ro.skippedReason = "runtime state";
  JsonFieldReader reader(j, ro);
  w->Describe(reader);
  reader.Finish();
  EXPECT_EQ(reader.errors(), std::vector<std::string>{"t.json: /charge: runtime state"});
  // The refused 3 leaves the old value alone, and the problem doesn't keep damage from being read.
  EXPECT_EQ(w->charge, 5);
  EXPECT_EQ(w->damage, 4);
}

// Values without a name in their enumeration, at every depth: each is reported where it stands
// and written as null, the values around it kept in their places.
TEST(JsonFields, WriteProblemsNameTheirPlace) {
  Record r;
  r.kind = static_cast<Kind>(9);
  r.more.resize(3);
  r.floats = {1, 2};
  JsonWriteOptions wo;
  wo.label = "Sword(Clone)";
  wo.pointer = "/components/1/fields";
  JsonFieldWriter writer(wo);
  // A list of records, then a list of enumerations, inside an object.
  r.Describe(writer);
  // From here the test makes the visitor calls itself. Describe must have closed its own lists and
  // records, or extra would not land beside kind.
  ASSERT_TRUE(writer.BeginObject("extra", 0));
  ASSERT_EQ(writer.BeginList("rows", 2, 0), 2u);
  for (int row = 0; row < 2; ++row) {
    // Elements of a list have no name; their place in a message is their index, as in rows/1.
    ASSERT_TRUE(writer.BeginObject(nullptr, 0));
    // Row 0 gets 0, which is Damage, and row 1 gets 7, which has no name.
    int kind = row == 1 ? 7 : 0;
    // The null pointer only carries the type Kind, which selects the enumeration.
    writer.VisitEnum("kind", kind, EnumInfoOf(static_cast<Kind*>(nullptr)), 0);
    writer.EndObject();
  }
  writer.EndList();
  ASSERT_EQ(writer.BeginList("kinds", 3, 0), 3u);
  // 1 and 2 are Block and Heal; 5 has no name and is reported at index 2.
  for (int kind : {1, 2, 5})
    writer.VisitEnum(nullptr, kind, EnumInfoOf(static_cast<Kind*>(nullptr)), 0);
  writer.EndList();
  writer.EndObject();

  const std::string at = "Sword(Clone): /components/1/fields";
  EXPECT_EQ(writer.errors(), (std::vector<std::string>{
                                 at + "/kind: value 9 has no name in its enumeration",
                                 at + "/extra/rows/1/kind: value 7 has no name in its enumeration",
                                 at + "/extra/kinds/2: value 5 has no name in its enumeration"}));
  const json& out = writer.result();
  EXPECT_TRUE(out["kind"].is_null());
  EXPECT_EQ(out["floats"], json::parse("[1.0, 2.0]"));
  EXPECT_EQ(out["more"].size(), 3u);
  EXPECT_EQ(out["extra"], json::parse(R"({"rows": [{"kind": "Damage"}, {"kind": null}],
                                          "kinds": ["Block", "Heal", null]})"));
}

// A writer recording into its caller's tape closes what its record left open, so the caller's
// next steps land in the object it opened.
TEST(JsonFields, AWriterOnASharedTapeClosesWhatItsRecordLeftOpen) {
  JsonTape tape;
  tape.BeginObject("fields");
  {
    // Both stats and the list tags are still open when the inner block ends, so the writer's
    // destructor has two levels to close. It must not close fields, which the caller opened.
    JsonFieldWriter writer(JsonWriteOptions{}, tape);
    int32_t power = 3;
    ASSERT_TRUE(writer.BeginObject("stats", 0));
    writer.Visit("power", power, 0);
    // Announces one element but none is visited, and the result is an empty list.
    ASSERT_EQ(writer.BeginList("tags", 1, 0), 1u);
  }
  tape.String("type", "Weapon");
  // Closes fields, so after lands at the top level. With a level left open, type and after would
  // both end up too deep.
  tape.End();
  tape.Int("after", 1);
  EXPECT_EQ(std::move(tape).Build(),
            json::parse(R"({"fields": {"stats": {"power": 3, "tags": []}, "type": "Weapon"},
                            "after": 1})"));
}

}  // namespace
