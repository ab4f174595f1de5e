// The shipped game scene's run save: a run saved at a floor change and loaded by a new engine
// comes back with its backpack and items in their cells, its map, the player's experience and
// record, its gold and its floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "program/RunDigest.h"
#include "progression/Player.h"
#include "progression/PlayerStatTracking.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"
#include "tests/run/ShippedScene.h"

namespace {

using game::GameManager;
using EventType = game::DungeonEvent::DungeonEventType;

// What must come back from the slot, each part on its own so that a mismatch names it.
struct RunState {
  std::vector<std::string> packed;  // the items in the backpack's cells, by name and place
  int experience = 0;
  int level = 0;
  int gold = 0;
  int floor = 0;
  std::vector<std::string> record;  // the statistics' saved-and-loaded lines
  std::string digest;               // the whole run, the map and the next draws included
};

RunState Observe() {
  RunState r;
  for (const game::ItemMovement* m : engine::World::FindObjectsOfType<game::ItemMovement>())
    if (m->inGrid) {
      const engine::Vec3 p = m->transform()->position();
      r.packed.push_back(m->gameObject()->name() + "@" + std::to_string(p.x) + "," +
                         std::to_string(p.y));
    }
  std::sort(r.packed.begin(), r.packed.end());
  if (const auto* player = engine::World::FindObjectOfType<game::Player>()) {
    r.experience = int(player->experience);
    r.level = int(player->level);
  }
  const GameManager* gm = GameManager::Instance.Get();
  r.gold = gm ? gm->GetCurrentGold() : -1;
  r.floor = gm ? gm->floor_ : -1;
  if (const auto* tracker = game::PlayerStatTracking::main())
    r.record = tracker->gamesSavedandLoaded;
  r.digest = game::RunDigest::Describe();
  return r;
}

game::DungeonRoom* RoomWith(EventType type) {
  for (auto* room : engine::World::FindObjectsOfType<game::DungeonRoom>())
    if (room->dungeonEvent && room->dungeonEvent->dungeonEventType == type) return room;
  return nullptr;
}

// A run past its tutorial on its first floor: one item dragged from an offer into the backpack,
// some experience won, then through the exit door to the next floor, which saves the run.
void PlayToFloorChange(engine::Engine& e, RunState& saved) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
  e.Step(20);
  GameManager* gm = GameManager::Instance.Get();
  ASSERT_TRUE(gm && gm->tutorialManager && gm->saveManager);
  // A run whose tutorial is not over is not saved.
  gm->tutorialManager->tutorialSequence = game::TutorialManager::TutorialSequence::trulyDone;
  auto* spawner = engine::World::FindObjectOfType<game::DungeonSpawner>();
  ASSERT_TRUE(spawner);
  engine::Random::InitState(31);
  spawner->StartRoutine(spawner->SpawnChambers(gm->zoneNumber));
  e.Step(60);

  gm->CreateItemsToLimitedPeriod(3, 0);
  e.Step(60);
  game::ItemMovement* taken = nullptr;
  for (game::ItemMovement* m : engine::World::FindObjectsOfType<game::ItemMovement>())
    if (!m->inGrid && m->GetSpacesNeeded() == 1) taken = m;
  ASSERT_TRUE(taken) << "a one-cell item is on offer";
  game::GridSquare* cell = nullptr;
  for (auto* square : engine::World::FindObjectsOfType<game::GridSquare>()) {
    auto* shown = square->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!cell && shown && shown->enabled()) cell = square;
  }
  ASSERT_TRUE(cell);
  // Placed as a drop places it: on the cell, then into the grid, which closes the cells under it.
  const engine::Vec3 at = cell->transform()->position();
  taken->transform()->SetPosition({at.x, at.y, taken->transform()->position().z});
  taken->AddToGrid();
  ASSERT_TRUE(taken->inGrid);
  gm->FinishLimitedItemSelection();
  e.Step(30);
  auto* player = engine::World::FindObjectOfType<game::Player>();
  ASSERT_TRUE(player);
  player->experience += 5;

  gm->ShowMap();
  e.Step(30);
  auto* token = engine::World::FindObjectOfType<game::DungeonPlayer>();
  game::DungeonRoom* exit = RoomWith(EventType::Exit);
  ASSERT_TRUE(token && exit);
  const engine::Vec3 room = exit->transform()->position();
  token->MoveTo(room.x, room.y, exit);
  game::Door* door = nullptr;
  ASSERT_TRUE(run_test::StepUntil(
      e,
      [&] {
        door = engine::World::FindObjectOfType<game::Door>();
        return door && !token->isMoving;
      },
      1200))
      << "the exit was not reached";
  const int floorBefore = gm->floor_;
  door->StartMoveToDoor();
  ASSERT_TRUE(run_test::StepUntil(
      e, [&] { return gm->floor_ == floorBefore + 1; }, 300));
  // The card, the new floor, the save, and back to the map take about 2.6 s.
  e.Step(200);
  ASSERT_FALSE(gm->saveManager->isSavingOrLoading);
  EXPECT_FALSE(gm->levelTransition->activeSelf()) << "the level card fades out over the map";
  saved = Observe();
  ASSERT_EQ(saved.record.size(), 1u) << "the floor change saved the run once";
}

void Resume(engine::Engine& e, RunState& loaded) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
  e.Step(20);
  GameManager* gm = GameManager::Instance.Get();
  ASSERT_TRUE(gm && gm->saveManager);
  const int slot = game::Singleton::Instance() ? game::Singleton::Instance()->saveNumber : 0;
  engine::Random::InitState(77);  // a new process starts with another generator state
  gm->saveManager->StartRoutine(gm->saveManager->Load(slot));
  e.Step(5);
  ASSERT_TRUE(run_test::StepUntil(
      e, [&] { return !gm->saveManager->isSavingOrLoading; }, 600));
  e.Step(90);  // the load's last stage
  // A loaded run opens on the backpack; the saved one stood on the map, where places are compared.
  gm->ShowMap();
  e.Step(60);
  loaded = Observe();
}

TEST(ShippedSlot, ARunSavedAtAFloorChangeLoadsWholeInANewEngine) {
  const std::filesystem::path data = run_test::FreshDataFolder("pd-shipped-slot");
  RunState saved, loaded;
  {
    engine::Engine e(run_test::ShippedContent(data));
    PlayToFloorChange(e, saved);
  }
  if (!HasFatalFailure()) {
    engine::Engine e(run_test::ShippedContent(data));
    Resume(e, loaded);
  }
  std::filesystem::remove_all(data);
  ASSERT_FALSE(HasFatalFailure());

  EXPECT_FALSE(saved.packed.empty());
  EXPECT_EQ(loaded.packed, saved.packed) << "the backpack's items in their cells";
  EXPECT_EQ(loaded.experience, saved.experience);
  EXPECT_EQ(loaded.level, saved.level);
  EXPECT_EQ(loaded.gold, saved.gold);
  EXPECT_EQ(loaded.floor, saved.floor);
  ASSERT_EQ(loaded.record.size(), 2u) << "the record keeps its save line and adds the load";
  EXPECT_EQ(loaded.record[0], saved.record[0]);
  EXPECT_EQ(loaded.record[1].rfind("Loaded ", 0), 0u);
  EXPECT_EQ(loaded.digest, saved.digest);
}

}  // namespace
