// The end of a run in the run record: what it adds, once per run, and the slot file's mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backpack/ItemMovement.h"
#include "dungeon/DungeonLevel.h"
#include "engine/data/AssetDatabase.h"
#include "items/Item2.h"
#include "progression/RunType.h"
#include "tests/run/RunEndWorld.h"

using run_test::RunEndWorld;
using L = std::vector<std::string>;

namespace {

// An item lying in the backpack grid.
void HoldItem(const std::string& objectName) {
  engine::GameObject* g = engine::GameObject::Create(objectName);
  auto* item = g->AddComponent<game::Item2>();
  auto* handle = g->AddComponent<game::ItemMovement>();
  // The item and its movement are linked by hand in both directions, and inGrid marks the item as
  // lying in the backpack.
  item->itemMovement = handle;
  handle->myItem = item;
  handle->inGrid = true;
}

// A run in its last battle: slot 4, a known variant, zone, floor, level and encounter.
void SetUpRun(RunEndWorld& w) {
  w.settings->saveNumber = 4;
  w.settings->runType = engine::AssetDatabase::Load<game::RunType>("runtypes/Hearty.json");
  w.player->level = 2;
  w.player->characterName = game::CharacterName::Satchel;
  w.gm->dungeonLevel = std::make_shared<game::DungeonLevel>();
  w.gm->dungeonLevel->zone = game::Zone::deepCave;
  w.gm->dungeonLevel->currentFloor = game::DungeonLevel::Floor::boss;
  w.gm->currentEnemyEncounter = ", RAT, BAT";
  w.gm->currentHealthAmount = 12;
  // The two names carry different suffixes on purpose: the record must list them as "WOODEN SWORD"
  // and "SHIELD", without "(Clone)" or "Variant 2" and in capitals.
  HoldItem("Wooden Sword (Clone)");
  HoldItem("Shield Variant 2");
}

TEST(RunRecordEnd, TheEndOfARunCompletesTheRecordByItsOutcome) {
  for (const std::string outcome : {"died", "won"}) {
    SCOPED_TRACE(outcome);
    // A new world for each outcome gives the second pass an empty record and no mark from the
    // first, which would otherwise stop it from being recorded.
    RunEndWorld w;
    SetUpRun(w);
    w.gm->EndRunAnalytics(outcome);
    const auto& p = w.record->parameterObject;
    EXPECT_EQ(p.runOutcome, outcome);
    EXPECT_EQ(p.character, "Satchel");
    EXPECT_EQ(p.runType, "Hearty");
    EXPECT_EQ(p.level, "2");
    EXPECT_EQ(p.finalZoneName, "deepCave");
    EXPECT_EQ(p.finalZoneFloor, "boss");
    EXPECT_EQ(p.itemsHeld, (L{"WOODEN SWORD", "SHIELD"}));
    // The enemies are recorded only for a lost run, as the encounter text followed by a space and
    // the current health amount: ", RAT, BAT" and 12 give ", RAT, BAT 12". A won run leaves the
    // list empty.
    EXPECT_EQ(p.diedWithEnemies, outcome == "died" ? L{", RAT, BAT 12"} : L{});
  }
}

TEST(RunRecordEnd, TheMarkGoesOnlyIntoASlotFileThatExists) {
  struct Case {
    const char* what;
    bool fileBefore;
  };
  for (const Case c : {Case{"a saved run", true}, Case{"a slot without a file", false}}) {
    SCOPED_TRACE(c.what);
    RunEndWorld w;
    SetUpRun(w);
    // The slot number has to match the saveNumber set in SetUpRun, or the mark would be looked for
    // in another file.
    if (c.fileBefore) RunEndWorld::WriteSlot(4);
    w.gm->EndRunAnalytics("won");
    ASSERT_EQ(RunEndWorld::SlotExists(4), c.fileBefore) << "no file of one key is made";
    if (c.fileBefore) {
      engine::SaveFile file = engine::SaveFile::Open(game::SaveManager::SettingsOf(4));
      EXPECT_TRUE(file.Get("analyticsSent", false));
      // The fallback is 0, so reading 3 proves that the key survived the writing of the mark.
      EXPECT_EQ(file.Get("floor", 0), 3) << "the save itself is kept";
    }
    EXPECT_FALSE(w.settings->analyticsSent) << "a later load of the slot sets the flag";
  }
}

TEST(RunRecordEnd, ARunAlreadyRecordedAddsNothing) {
  RunEndWorld w;
  SetUpRun(w);
  w.settings->analyticsSent = true;
  // The slot file exists here, so the missing mark at the end can only come from the flag set
  // above and not from the rule that no file is created.
  RunEndWorld::WriteSlot(4);
  w.gm->EndRunAnalytics("won");
  EXPECT_EQ(w.record->parameterObject.runOutcome, "");
  EXPECT_TRUE(w.record->parameterObject.itemsHeld.empty());
  engine::SaveFile file = engine::SaveFile::Open(game::SaveManager::SettingsOf(4));
  EXPECT_FALSE(file.Has("analyticsSent"));
}

TEST(RunRecordEnd, ARefreshStartsAnEmptyRecordOnlyWhileActive) {
  RunEndWorld w;
  w.record->AddItem("itemsSold", "AXE");
  // The inactive refresh has to come first: it must leave "AXE" in place, so that the active one
  // afterwards has something to clear.
  w.record->analyticsActive = false;
  w.record->RefreshList();
  EXPECT_EQ(w.record->parameterObject.itemsSold, L{"AXE"});
  w.record->analyticsActive = true;
  w.record->RefreshList();
  EXPECT_TRUE(w.record->parameterObject.itemsSold.empty());
}

}  // namespace
