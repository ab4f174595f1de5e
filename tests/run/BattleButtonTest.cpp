// The battle row's buttons on the run director: ending the turn and the scratch attack, and their
// refusals.
#include <gtest/gtest.h>

#include <string>

#include "combat/GameFlowManager.h"
#include "engine/core/Log.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "tests/support/CombatWorld.h"

using Phase = game::GameFlowManager::BattlePhase;

namespace {

// Puts a hero and one enemy into a fight and presses the director's buttons during the player's
// turn. ToPlayerTurn has to run first, since it starts the combat and selects the target. The
// tests then read the battle phase, the player's AP or the captured log.
struct BattleButtons : combat_test::CombatWorld {
  game::Status* hero = AddPlayer(20);
  // Members are initialised in the order they are declared, so this search runs after AddPlayer
  // has done its work.
  game::Player* player = engine::World::FindObjectOfType<game::Player>();
  game::Enemy* enemy = AddEnemy("Slime", 1, 30);

  // Starts the fight and waits for the player's turn.
  void ToPlayerTurn() {
    engine.Step(1);
    director->player = player;
    flow->StartCombat();
    ASSERT_TRUE(StepUntil([&] { return flow->battlePhase == Phase::playerTurn; }));
    director->SelectEnemy(enemy);
  }
};

TEST(BattleButtonsTest, EndTurnIsRefusedWhileEffectsResolveAndEndsTheTurnOtherwise) {
  BattleButtons b;
  b.ToPlayerTurn();
  b.flow->isCheckingEffects = true;
  b.director->NextTurnButton();
  EXPECT_EQ(b.flow->battlePhase, Phase::playerTurn);
  b.flow->isCheckingEffects = false;
  b.director->NextTurnButton();
  EXPECT_NE(b.flow->battlePhase, Phase::playerTurn);
}

TEST(BattleButtonsTest, ScratchSpendsAnActionPointOrTellsThePlayerNoneIsLeft) {
  BattleButtons b;
  b.ToPlayerTurn();
  const int ap = b.player->AP;
  b.director->ScratchButton();
  EXPECT_TRUE(b.StepUntil([&] { return b.player->AP == ap - 1; }));

  // The scratch may still be playing out when the point is spent, so the second press waits until
  // the phase is the player's turn again.
  ASSERT_TRUE(b.StepUntil([&] { return b.flow->battlePhase == Phase::playerTurn; }));
  b.player->AP = 0;
  // With AP and APAdChance both at 0, the press must leave AP unchanged and log the gm15 text.
  b.player->APAdChance = 0;
  engine::Log::StartCapture();
  b.director->ScratchButton();
  const auto lines = engine::Log::StopCapture();
  EXPECT_EQ(b.player->AP, 0);
  bool toldGm15 = false;
  for (const auto& line : lines) toldGm15 |= line.find("gm15") != std::string::npos;
  EXPECT_TRUE(toldGm15) << "the pop-up with the text of gm15";
}

}  // namespace
