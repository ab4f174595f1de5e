// A file that is damaged, truncated or not ours is refused clearly; an absent one reads as empty.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFormat.h"
#include "tests/engine/save/SaveFixture.h"

namespace engine::testing {
namespace {

// Feeds broken save files and bad names to the save library and expects a SaveError of the right
// kind for each. ReferenceFile commits a small save to the in-memory disk and returns its bytes;
// the tests cut, flip or extend them and pass the result to ExpectRefused, which stores it under
// the same path and opens it. Hand-written JSON bodies go through SaveFormat::Wrap first, so that
// the frame passes and the body is what gets refused. The last tests set an absent file against a
// damaged one, and check that a bad name is refused before any disk step.
class SaveDamageTest : public SaveFixture {
 protected:
  // Every refusal is logged; thousands of them would bury the test's own output.
  void SetUp() override { Log::SetQuiet(true); }
  // Quiet is a setting of the whole process, not of this fixture, so it has to be undone for the
  // tests that run later.
  void TearDown() override { Log::SetQuiet(false); }

  // The bytes of a small run save with a value of most kinds.
  std::string ReferenceFile() {
    SaveFile file = SaveFile::Create(At("kvbRun0.sav"));
    file.Set("floor", 3);
    file.Set("zone", "deepCave");
    file.Set("uncommonLuck", 0.25f);
    file.Set("ironMan", true);
    // The braces choose the 64-bit kind; a plain 40 would be stored as an int, like "floor".
    file.Set("maxHealth", int64_t{40});
    file.Set("spaces", std::vector<std::string>{"empty", "block"});
    file.Set("record", std::map<int32_t, int64_t>{{1, 2}, {3, 4}});
    file.Set("randomState", Random::State{1, 2, 3, 4});
    file.Commit();
    return *disk.FileContent("/data/kvbRun0.sav");
  }

  // Expects the bytes to be refused as damaged, with a message naming the file.
  void ExpectRefused(const std::string& bytes, const std::string& context) {
    disk.PutFile("/data/kvbRun0.sav", bytes);
    try {
      Open("kvbRun0.sav");
      // Records the failure without leaving the function, so a loop of thousands of cases goes on
      // and reports each one that got through.
      ADD_FAILURE() << context << ": read without complaint";
    } catch (const SaveError& e) {
      EXPECT_EQ(e.kind(), SaveError::Kind::Damaged) << context;
      EXPECT_NE(std::string(e.what()).find("/data/kvbRun0.sav"), std::string::npos)
          << context << ": " << e.what();
    }
  }
};

TEST_F(SaveDamageTest, CrcMatchesTheKnownValue) {
  EXPECT_EQ(SaveFormat::Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(SaveFormat::Crc32(""), 0u);
  EXPECT_EQ(SaveFormat::Crc32(std::string(1000, 'a')), SaveFormat::Crc32(std::string(1000, 'a')));
}

TEST_F(SaveDamageTest, EveryTruncationIsRefused) {
  const std::string reference = ReferenceFile();
  // Starts at 0: a file that is there but has no bytes counts as damaged, not as absent. The full
  // length is left out because it is the valid file.
  for (size_t length = 0; length < reference.size(); ++length)
    ExpectRefused(reference.substr(0, length), "truncated to " + std::to_string(length));
}

TEST_F(SaveDamageTest, EverySingleByteChangeIsRefused) {
  const std::string reference = ReferenceFile();
  for (size_t at = 0; at < reference.size(); ++at) {
    // XOR with a mask that isn't zero changes the byte in every case. 0x01 turns the digit '3'
    // (0x33) into '2' (0x32), which would still parse as JSON; 0x20 swaps the case of an ASCII
    // letter, 0x80 flips the top bit and 0xFF all eight.
    for (unsigned char mask : {0x01, 0x20, 0x80, 0xFF}) {
      std::string changed = reference;
      changed[at] = static_cast<char>(changed[at] ^ mask);
      ExpectRefused(changed, "byte " + std::to_string(at) + " ^ " + std::to_string(mask));
    }
  }
}

TEST_F(SaveDamageTest, ExtraBytesAndForeignFilesAreRefused) {
  const std::string reference = ReferenceFile();
  ExpectRefused(reference + "x", "one byte more");
  // Both halves are valid by themselves, so the reader has to notice that bytes follow the first
  // save.
  ExpectRefused(reference + reference, "written twice");
  ExpectRefused("{\"floor\": [\"i32\", 3]}", "plain JSON");
  ExpectRefused(std::string(64, '\0'), "zeros");
}

TEST_F(SaveDamageTest, WellFramedBodiesThatAreNotSavesAreRefused) {
  // A good entry is a key with a pair of kind and value. The numbers sit just outside their kind:
  // 128 is one more than an int8 holds, and 1e39 is above the largest float, about 3.4e38. A null
  // body marks the case that the loop builds itself.
  const struct {
    const char* what;
    const char* body;
  } cases[] = {
      {"not JSON", "{\"floor\": [\"i32\", 3"},
      {"not an object", "[1, 2]"},
      {"entry not a pair", "{\"floor\": 3}"},
      {"pair of three", "{\"floor\": [\"i32\", 3, 4]}"},
      {"unknown kind", "{\"floor\": [\"i128\", 3]}"},
      {"out of range", "{\"floor\": [\"i8\", 128]}"},
      {"negative unsigned", "{\"floor\": [\"u32\", -1]}"},
      {"float as int", "{\"floor\": [\"i32\", 1.5]}"},
      {"float beyond float", "{\"luck\": [\"f32\", 1e39]}"},
      {"bad nan", "{\"luck\": [\"f32\", \"nan:00000001\"]}"},
      {"short vector", "{\"p\": [\"vec3\", [1, 2]]}"},
      {"list of wrong kind", "{\"s\": [\"list:str\", [\"a\", 1]]}"},
      {"map keys repeated", "{\"m\": [\"map:i32:i64\", [[1, 2], [1, 3]]]}"},
      {"map not pairs", "{\"m\": [\"map:i32:i64\", [[1]]]}"},
      {"map keys falling", "{\"m\": [\"map:i64:i64\", [[3, 1], [-1, 2]]]}"},
      {"text keys out of order", "{\"m\": [\"map:str:i32\", {\"b\": 1, \"a\": 2}]}"},
      {"map keyed by float", "{\"m\": [\"map:f32:i32\", [[1.5, 1]]]}"},
      {"map value of wrong kind", "{\"m\": [\"map:str:bool\", {\"a\": 1}]}"},
      {"map of lists", "{\"m\": [\"map:str:list:i32\", {}]}"},
      {"too deep", nullptr},
  };
  for (const auto& c : cases) {
    // 600 arrays inside each other are well-formed JSON, so this body has to be refused for its
    // depth.
    std::string body =
        c.body ? c.body
               : "{\"t\": [\"json\", " + std::string(600, '[') + std::string(600, ']') + "]}";
    ExpectRefused(SaveFormat::Wrap(body), c.what);
  }
}

TEST_F(SaveDamageTest, AbsentIsEmptyWhileDamagedIsRefusedAndKept) {
  SaveFile absent = Open("kvbRun0.sav");
  EXPECT_FALSE(absent.existed());
  EXPECT_EQ(absent.Get("floor", 7), 7);

  // ReferenceFile commits to the name that was absent above, so one path goes from absent to whole
  // to half.
  std::string damaged = ReferenceFile();
  damaged.resize(damaged.size() / 2);
  ExpectRefused(damaged, "half a file");
  EXPECT_EQ(disk.FileContent("/data/kvbRun0.sav"), damaged) << "opening must not touch the file";
}

TEST_F(SaveDamageTest, NamesThatLeaveTheDataFolderAreRefused) {
  // Some of these climb out of the folder, "a/.." comes back to the folder itself, and
  // "kvb.sav.tmp" is the name a commit of kvb.sav uses for its temporary.
  for (const char* name : {"../x.sav", "/etc/passwd", "a/../../x.sav", "a/..", "", ".", "a/",
                           "kvb.sav.tmp", "saves/../../../root.sav"}) {
    // Open, Create with Commit, Delete and Exists each have to refuse the name; Exists must throw
    // too, not answer false.
    for (auto attempt : {0, 1, 2, 3}) {
      try {
        switch (attempt) {
          case 0:
            Open(name);
            break;
          case 1:
            SaveFile::Create(At(name)).Commit();
            break;
          case 2:
            SaveFile::Delete(At(name));
            break;
          default:
            SaveFile::Exists(At(name));
        }
        ADD_FAILURE() << "'" << name << "' was accepted (attempt " << attempt << ")";
      } catch (const SaveError& e) {
        EXPECT_EQ(e.kind(), SaveError::Kind::BadPath) << name;
      }
    }
  }
  // The fixture's disk is new for this test, so even one step would come from a refused name.
  EXPECT_EQ(disk.steps(), 0) << "a refused name must not reach the disk";
  EXPECT_EQ(folder.PathOf("./kvbRun3.sav"), "/data/kvbRun3.sav");
  EXPECT_EQ(folder.PathOf("slots/kvbRun3.sav"), "/data/slots/kvbRun3.sav");
}

}  // namespace
}  // namespace engine::testing
