// The run slot file's keys: their order, their defaults, and what a damaged or hostile file reads
// as.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/save/MemoryFileLayer.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "run/RunSlotRecord.h"

using game::RunSlotRecord;

namespace {

class SlotFile : public ::testing::Test {
 protected:
  engine::SaveSettings At(const std::string& name) const { return {name, &folder}; }

  // A record with a value in every key that differs from its default.
  static RunSlotRecord Full() {
    RunSlotRecord r;
    r.dungeon = {{"name", "Rooms"}};
    r.dungeonPlayer = {{"name", "Token"}};
    r.backpack = {{"name", "Pack"}};
    r.playerStatTracker = {{"name", "Stats"}};
    r.runType = {{"asset", "data/run/Hard.json"}};
    r.runTypeProperties = nlohmann::ordered_json::array({{{"type", "bossRush"}, {"value", 2}}});
    r.extendPackUseDiamondTimes = 2;
    r.saveCharName = RunSlotRecord::CharacterLabel("CR8");
    r.saveRunName = "rt_hard";
    r.floor = 5;
    r.zoneNumber = 1;
    r.zone = game::Zone::magmaCore;
    r.dungeonLevelFloor = game::DungeonLevel::Floor::boss;
    r.spaces = {"blockA", "blockB", "blockC"};
    r.levelUpSpacesSaved = 3;
    r.cursesSkipped = 1;
    r.maxHealth = 55;
    r.health = 17;
    r.experience = 9;
    r.level = -1;
    r.uncommonLuck = 0.25f;
    r.rareLuck = 0.5f;
    r.legendaryLuck = 0.125f;
    r.analyticsSent = true;
    r.analyticsData = nlohmann::ordered_json{{"runOutcome", "won"}};
    r.dungeonSpawnerProperties = nlohmann::ordered_json::array({{{"type", 1}}});
    r.ironMan = true;
    r.characterNumber = 2;
    r.costumeNumber = 3;
    r.randomState = {1, 2, 3, 4};
    return r;
  }

  RunSlotRecord RoundTrip(const RunSlotRecord& r) {
    engine::SaveFile file = engine::SaveFile::Create(At("kvbRun0.sav"));
    r.Write(file);
    file.Commit();
    return RunSlotRecord::Read(engine::SaveFile::Open(At("kvbRun0.sav")), {9, 9, 9, 9});
  }

  engine::MemoryFileLayer disk;
  engine::SaveFolder folder{"/data", disk};
};

TEST_F(SlotFile, KeysAreWrittenInTheirOrderAndEveryValueComesBack) {
  engine::SaveFile file = engine::SaveFile::Create(At("kvbRun0.sav"));
  Full().Write(file);
  const std::vector<std::string> expected = {"dungeon",
                                             "dungeonPlayer",
                                             "backpack",
                                             "playerStatTracker",
                                             "runType",
                                             "runTypeProperties",
                                             "ExtendPackUseDiamondTimes",
                                             "saveCharName",
                                             "saveRunName",
                                             "floor",
                                             "zoneNumber",
                                             "zone",
                                             "dungeonLevelFloor",
                                             "spaces0",
                                             "spaces1",
                                             "spaces2",
                                             "levelUpSpacesSaved",
                                             "cursesSkipped",
                                             "maxHealth",
                                             "health",
                                             "experience",
                                             "level",
                                             "uncommonLuck",
                                             "rareLuck",
                                             "legendaryLuck",
                                             "gameInProgress",
                                             "analyticsSent",
                                             "analyticsData",
                                             "dungeonSpawnerProperties",
                                             "ironMan",
                                             "characterNumber",
                                             "costumeNumber",
                                             "randomState"};
  EXPECT_EQ(file.Keys(), expected);
  EXPECT_EQ(file.Get("zone", ""), "magmaCore") << "the zone is stored by its member name";
  EXPECT_EQ(file.Get("saveCharName", ""), "CR-8");
  EXPECT_TRUE(file.Get("gameInProgress", false));

  const RunSlotRecord back = RoundTrip(Full());
  const RunSlotRecord full = Full();
  EXPECT_EQ(back.dungeon, full.dungeon);
  EXPECT_EQ(back.backpack, full.backpack);
  EXPECT_EQ(back.runType, full.runType);
  EXPECT_EQ(back.runTypeProperties, full.runTypeProperties);
  EXPECT_EQ(back.zone, game::Zone::magmaCore);
  EXPECT_EQ(back.dungeonLevelFloor, game::DungeonLevel::Floor::boss);
  EXPECT_EQ(back.spaces, full.spaces);
  EXPECT_EQ(back.level, -1) << "a run before its first level-up keeps that level's reward";
  EXPECT_EQ(back.health, 17);
  EXPECT_EQ(back.maxHealth, 55);
  EXPECT_EQ(back.legendaryLuck, 0.125f);
  EXPECT_EQ(back.analyticsData, full.analyticsData);
  EXPECT_EQ(back.characterNumber, 2);
  EXPECT_EQ(back.randomState, full.randomState);
  EXPECT_TRUE(back.ironMan);
}

TEST_F(SlotFile, AFileHoldingOnlyTheTelemetryFlagLoadsWithTheDefaults) {
  engine::SaveFile file = engine::SaveFile::Create(At("kvbRun3.sav"));
  file.Set("analyticsSent", true);
  file.Commit();
  const engine::Random::State current{5, 6, 7, 8};
  const RunSlotRecord r = RunSlotRecord::Read(engine::SaveFile::Open(At("kvbRun3.sav")), current);
  EXPECT_TRUE(r.analyticsSent);
  EXPECT_EQ(r.maxHealth, 40);
  EXPECT_EQ(r.health, 40);
  EXPECT_EQ(r.floor + r.zoneNumber + r.experience + r.level + r.levelUpSpacesSaved +
                r.cursesSkipped + r.extendPackUseDiamondTimes + r.characterNumber + r.costumeNumber,
            0);
  EXPECT_EQ(r.zone, game::Zone::dungeon);
  EXPECT_EQ(r.dungeonLevelFloor, game::DungeonLevel::Floor::first);
  EXPECT_TRUE(r.spaces.empty());
  EXPECT_FALSE(r.analyticsData.has_value());
  EXPECT_TRUE(r.dungeon.is_null());
  EXPECT_EQ(r.randomState, current) << "no stored state keeps the generator where it is";
}

// The load re-chooses the character from the label, so each label a save writes must name it.
TEST(SlotCharacterLabel, NamesTheCharacterPlayedOrNone) {
  using game::CharacterName;
  struct Case {
    const char* label;
    std::optional<CharacterName> character;
  } cases[] = {{"Purse", CharacterName::Purse},
               {"Satchel", CharacterName::Satchel},
               {"Tote", CharacterName::Tote},
               {"CR-8", CharacterName::CR8},
               {"Save", std::nullopt},
               {"Any", std::nullopt},
               {"", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(RunSlotRecord::CharacterOfLabel(c.label), c.character) << c.label;
    if (c.character) {
      EXPECT_EQ(RunSlotRecord::CharacterOfLabel(RunSlotRecord::CharacterLabel(
                    *EnumInfoOf(static_cast<CharacterName*>(nullptr)).NameOf(int(*c.character)))),
                c.character)
          << "written and read back: " << c.label;
    }
  }
}

TEST_F(SlotFile, ChosenBlocksStopAtEmptyAndAtTen) {
  RunSlotRecord r;
  r.spaces = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
  EXPECT_EQ(RoundTrip(r).spaces.size(), 10u);

  engine::SaveFile file = engine::SaveFile::Create(At("kvbRun0.sav"));
  file.Set("spaces0", "a");
  file.Set("spaces1", "empty");
  file.Set("spaces2", "c");
  file.Commit();
  EXPECT_EQ(RunSlotRecord::Read(engine::SaveFile::Open(At("kvbRun0.sav")), {}).spaces,
            std::vector<std::string>{"a"});
}

// Values a file may hold that the game never writes: each takes its key's default.
TEST_F(SlotFile, ValuesOutOfRangeOrOfTheWrongKindTakeTheDefaults) {
  struct Case {
    const char* what;
    void (*put)(engine::SaveFile&);
    bool (*isDefault)(const RunSlotRecord&);
  };
  const Case cases[] = {
      {"an unknown zone", [](engine::SaveFile& f) { f.Set("zone", "moon"); },
       [](const RunSlotRecord& r) { return r.zone == game::Zone::dungeon; }},
      {"a floor kind past the last", [](engine::SaveFile& f) { f.Set("dungeonLevelFloor", 99); },
       [](const RunSlotRecord& r) {
         return r.dungeonLevelFloor == game::DungeonLevel::Floor::first;
       }},
      {"a negative floor kind", [](engine::SaveFile& f) { f.Set("dungeonLevelFloor", -3); },
       [](const RunSlotRecord& r) {
         return r.dungeonLevelFloor == game::DungeonLevel::Floor::first;
       }},
      {"a character number past the last", [](engine::SaveFile& f) { f.Set("characterNumber", 7); },
       [](const RunSlotRecord& r) { return r.characterNumber == 0; }},
      {"a level below none reached", [](engine::SaveFile& f) { f.Set("level", -5); },
       [](const RunSlotRecord& r) { return r.level == 0; }},
      {"health as text", [](engine::SaveFile& f) { f.Set("health", "lots"); },
       [](const RunSlotRecord& r) { return r.health == 40; }},
      {"a zone as a number", [](engine::SaveFile& f) { f.Set("zone", 2); },
       [](const RunSlotRecord& r) { return r.zone == game::Zone::dungeon; }},
      {"properties that are no list",
       [](engine::SaveFile& f) {
         f.SetJson("runTypeProperties", nlohmann::ordered_json{{"n", 1}});
       },
       [](const RunSlotRecord& r) { return r.runTypeProperties.empty(); }},
      {"a random state of another kind", [](engine::SaveFile& f) { f.Set("randomState", 3); },
       [](const RunSlotRecord& r) {
         return r.randomState == engine::Random::State{1, 1, 1, 1};
       }},
  };
  for (const Case& c : cases) {
    engine::SaveFile file = engine::SaveFile::Create(At("kvbRun1.sav"));
    c.put(file);
    file.Commit();
    const RunSlotRecord r =
        RunSlotRecord::Read(engine::SaveFile::Open(At("kvbRun1.sav")), {1, 1, 1, 1});
    EXPECT_TRUE(c.isDefault(r)) << c.what;
  }
}

// A reference slot file, cut short at every length and changed in single bytes: every one is
// refused as damaged when it is opened, never read in part.
TEST_F(SlotFile, EveryTruncationAndSingleByteChangeIsRefused) {
  engine::SaveFile made = engine::SaveFile::Create(At("kvbRun0.sav"));
  Full().Write(made);
  const std::string bytes = made.Serialize();
  ASSERT_GT(bytes.size(), 100u);

  auto refused = [&](const std::string& content) {
    disk.PutFile("/data/kvbRun0.sav", content);
    try {
      engine::SaveFile::Open(At("kvbRun0.sav"));
    } catch (const engine::SaveError& e) {
      return e.kind() == engine::SaveError::Kind::Damaged;
    }
    return false;
  };
  for (size_t n = 0; n < bytes.size(); ++n)
    ASSERT_TRUE(refused(bytes.substr(0, n))) << "cut at " << n;

  const size_t body = 20;
  const struct {
    const char* what;
    size_t offset;
    char value;
  } changes[] = {
      {"the magic", 0, 'X'},
      {"the version", 4, 2},
      {"the flags", 6, 1},
      {"the length", 8, char(bytes[8] + 1)},
      {"the check value", 16, char(bytes[16] ^ 0x40)},
      {"the body's first byte", body, '['},
      {"a byte in the middle", body + (bytes.size() - body) / 2,
       char(bytes[body + (bytes.size() - body) / 2] ^ 1)},
      {"the last byte", bytes.size() - 1, ' '},
  };
  for (const auto& change : changes) {
    std::string damaged = bytes;
    ASSERT_NE(damaged[change.offset], change.value) << change.what;
    damaged[change.offset] = change.value;
    EXPECT_TRUE(refused(damaged)) << change.what;
  }
  EXPECT_FALSE(refused(bytes)) << "the file itself opens";
}

}  // namespace
