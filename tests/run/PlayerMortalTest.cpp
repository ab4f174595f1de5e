// The shipped game scene's player in a fight: an enemy's turn lowers its health, at 0 health the
// death check offers the revive and, declined, ends the run; its figure acts out an attack.
#include <gtest/gtest.h>

#include <string>

#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "tests/run/ShippedScenePlay.h"

namespace {

using game::GameManager;
using BattlePhase = game::GameFlowManager::BattlePhase;
using EventType = game::DungeonEvent::DungeonEventType;

class PlayerMortal : public run_test::ShippedScenePlay {
 protected:
  PlayerMortal() : ShippedScenePlay("pd-player-mortal") {}
  void TearDown() override { engine::Log::StopCapture(); }

  // The shipped scene, its player at full health, in its first turn of the first enemy room.
  void EnterFirstFight() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(20);
    gm = GameManager::Instance.Get();
    ASSERT_TRUE(gm);
    player = engine::World::FindObjectOfType<game::Player>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->stats) << "the player has no combatant status";
    EXPECT_EQ(player->stats->maxHealth, 40);
    EXPECT_EQ(player->stats->health, 40);
    game::DungeonPlayer* token = BuildFirstFloor(*gm, 11);
    ASSERT_TRUE(token);
    game::DungeonRoom* fight = RoomWith(EventType::Enemy);
    ASSERT_TRUE(fight);
    Walk(token, fight);
    flow = gm->gameFlowManager.Get();
    ASSERT_TRUE(StepUntil([&] { return flow->battlePhase == BattlePhase::playerTurn; }, 900));
    ASSERT_FALSE(engine::World::FindObjectsOfType<game::Enemy>().empty());
  }

  GameManager* gm = nullptr;
  game::Player* player = nullptr;
  game::GameFlowManager* flow = nullptr;
};

TEST_F(PlayerMortal, AnEnemyTurnHurtsThePlayerAndNoHealthEndsTheRun) {
  ASSERT_NO_FATAL_FAILURE(EnterFirstFight());

  // The player passes; the enemies' turn attacks and the status shows the loss.
  const int before = player->stats->health;
  gm->NextTurnButton();
  ASSERT_TRUE(StepUntil([&] { return player->stats->health < before; }, 900))
      << "the enemies' turn did not hurt the player";
  EXPECT_FALSE(gm->dead);

  // At 0 health the death check offers a revive first; declined, the run is lost.
  ASSERT_TRUE(StepUntil([&] { return flow->battlePhase == BattlePhase::playerTurn; }, 900));
  player->stats->ChangeHealth(-999, engine::Ref<game::Item2>());
  EXPECT_EQ(player->stats->health, 0);
  ASSERT_TRUE(StepUntil([&] { return gm->_Reviving; }, 60)) << "no revive was offered";
  gm->ReviveEnd(false, false);
  ASSERT_TRUE(StepUntil([&] { return gm->dead; }, 60)) << "the declined revive did not end the run";
  EXPECT_EQ(gm->inventoryPhase, GameManager::InventoryPhase::dead);
  EXPECT_EQ(player->ReviveTimes, 0);
}

// The figure's attack reaches its hit and its end through its own animation events, well within
// the cap that holds an action whose animation never reports.
TEST_F(PlayerMortal, TheFiguresAttackEndsTheActionWithoutWaitingOutTheCap) {
  ASSERT_NO_FATAL_FAILURE(EnterFirstFight());
  game::Enemy* target = gm->targetedEnemy.Get();
  ASSERT_TRUE(target);
  const int before = target->stats->health;
  engine::Log::StartCapture();
  flow->StartRoutine(flow->Scratch());
  e.Step(1);
  ASSERT_EQ(flow->battlePhase, BattlePhase::playerAction);
  // 60 frames of 0.02 s: the attack plays 0.4 s, the cap is 3 s.
  EXPECT_TRUE(StepUntil([&] { return flow->battlePhase == BattlePhase::playerTurn; }, 60))
      << "the attack waited for the cap";
  EXPECT_LT(target->stats->health, before) << "the attack did not hit";
  for (const std::string& line : engine::Log::Captured())
    EXPECT_EQ(line.find("Frozen in animation"), std::string::npos) << line;
}

}  // namespace
