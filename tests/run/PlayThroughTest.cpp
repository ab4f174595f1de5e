// One scripted floor of the shipped game scene, headless: walk to an enemy room, win the fight,
// take loot from the after-battle offer, walk to the exit, go through its door to the next floor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "run/GameManager.h"
#include "tests/run/ShippedScene.h"
#include "tests/run/ShippedScenePlay.h"
#include "tests/support/PopUpLog.h"

namespace {

using game::DungeonEvent;
using game::GameManager;
using game::ItemMovement;
using EventType = DungeonEvent::DungeonEventType;
using BattlePhase = game::GameFlowManager::BattlePhase;

class PlayThrough : public run_test::ShippedScenePlay {
 protected:
  PlayThrough() : ShippedScenePlay("pd-play-through") {}
  void TearDown() override { engine::Log::StopCapture(); }

  void Drag(engine::Vec3 from, engine::Vec3 to) { run_test::DragWorld(e, from, to); }

  GameManager* gm = nullptr;
  game::DungeonPlayer* token = nullptr;
};

TEST_F(PlayThrough, AFightTheLootAndTheExitDoorLeadToTheNextFloor) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
  e.Step(20);
  gm = GameManager::Instance.Get();
  ASSERT_TRUE(gm);
  // TODO(tutorial hooks): the tutorial director builds the first floor once it starts runs in
  // full; until then the script builds it as the director would.
  auto* spawner = engine::World::FindObjectOfType<game::DungeonSpawner>();
  ASSERT_TRUE(spawner);
  engine::Random::InitState(11);
  spawner->StartRoutine(spawner->SpawnChambers(gm->zoneNumber));
  e.Step(60);
  token = engine::World::FindObjectOfType<game::DungeonPlayer>();
  ASSERT_TRUE(token);
  engine::Log::StartCapture();

  // To the map, and to the first enemy room.
  gm->ShowMap();
  e.Step(30);
  game::DungeonRoom* fight = RoomWith(EventType::Enemy);
  ASSERT_TRUE(fight);
  Walk(token, fight);
  game::GameFlowManager* flow = gm->gameFlowManager.Get();
  ASSERT_TRUE(StepUntil([&] { return flow->battlePhase != BattlePhase::outOfBattle; }, 600))
      << "no battle began; first pop-up: "
      << (poptest::PopUpsLogged().empty() ? "none" : poptest::PopUpsLogged().front());
  const auto enemies = engine::World::FindObjectsOfType<game::Enemy>();
  ASSERT_FALSE(enemies.empty());

  // Win: every enemy falls to the player's blows.
  ASSERT_TRUE(StepUntil([&] { return flow->battlePhase == BattlePhase::playerTurn; }, 300));
  for (game::Enemy* enemy : enemies) enemy->stats->ChangeHealth(-999, engine::Ref<game::Item2>());
  ASSERT_TRUE(StepUntil([&] { return gm->afterBattleButton->activeSelf(); }, 300));
  EXPECT_EQ(flow->battlePhase, BattlePhase::outOfBattle);

  // The loot: seven offered items, of which the player takes one into the backpack.
  gm->AfterBattleButton();
  std::vector<ItemMovement*> offered;
  for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
    if (m->returnsToOutOfInventoryPosition && !m->inGrid) offered.push_back(m);
  ASSERT_EQ(offered.size(), 7u);
  const int allowed = gm->numOfItemsAllowedToTake;
  EXPECT_EQ(allowed, 3);
  e.Step(60);  // the offer and the gold fly in
  EXPECT_GE(gm->GetCurrentGold(), 2) << "the battle's gold lies in the view";
  ItemMovement* taken = nullptr;
  for (ItemMovement* m : offered)
    if (m->GetSpacesNeeded() == 1) taken = m;
  ASSERT_TRUE(taken) << "a one-cell item is on offer";
  game::GridSquare* cell = nullptr;
  for (auto* square : engine::World::FindObjectsOfType<game::GridSquare>()) {
    auto* shown = square->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!cell && shown && shown->enabled()) cell = square;  // an open cell: nothing covers it
  }
  ASSERT_TRUE(cell);
  Drag(taken->transform()->position(), cell->transform()->position());
  ASSERT_TRUE(taken->inGrid) << "the item was not taken";
  EXPECT_EQ(gm->numOfItemsAllowedToTake, allowed - 1);
  gm->FinishLimitedItemSelection();
  e.Step(30);

  // To the exit room, and through its door.
  gm->ShowMap();
  e.Step(30);
  game::DungeonRoom* exit = RoomWith(EventType::Exit);
  ASSERT_TRUE(exit);
  const engine::Ref<game::DungeonRoom> oldExit(exit);
  game::Door* door = WalkToDoor(token, exit);
  ASSERT_TRUE(door) << "the exit was not reached";
  const int floorBefore = gm->floor_;
  door->StartMoveToDoor();
  ASSERT_TRUE(StepUntil([&] { return gm->floor_ == floorBefore + 1; }, 300))
      << "the door led nowhere";
  // The transition card, the new floor, the save and the map again take about 2.6 s.
  EXPECT_TRUE(gm->levelTransition->activeSelf());
  e.Step(150);
  EXPECT_FALSE(gm->travelling);
  EXPECT_EQ(gm->viewingTop, GameManager::ViewingTop::map);
  EXPECT_FALSE(token->locked);
  game::DungeonRoom* nextExit = RoomWith(EventType::Exit);
  ASSERT_TRUE(nextExit) << "the next floor has its exit";
  EXPECT_FALSE(oldExit) << "the last floor's rooms are gone";
  EXPECT_NE(gm->dungeonLevel->currentFloor, game::DungeonLevel::Floor::intro);
  for (const std::string& line : engine::Log::Captured())
    EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
}

}  // namespace
