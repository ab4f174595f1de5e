// The combat state machine: combat start, the phases of a turn, ending the turn from the button
// and from code while effects resolve, enemy passes, and the end of combat.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

// Plays whole combats frame by frame on a small world with one player of 30 and checks the phase,
// the turn number and the effects applied. Most tests add their items and enemies, call Begin to
// reach the first player turn, then act on the flow and step until a condition holds. Effects
// resolve over several frames, so a test waits for isCheckingEffects to drop before it reads what
// was applied.
struct Fight : CombatWorld {
  Status* player = AddPlayer(30);
  std::vector<Phase> phases;

  /// Steps until the player may act, recording every phase change on the way.
  bool UntilPlayerTurn(float seconds = 10) {
    // The condition doubles as the recorder: a phase is stored just when it differs from the last
    // one stored, so enemyTurn seen on thirty checks followed by playerTurn gives two entries.
    return StepUntil(
        [&] {
          if (phases.empty() || phases.back() != flow->battlePhase)
            phases.push_back(flow->battlePhase);
          return flow->battlePhase == Phase::playerTurn;
        },
        seconds);
  }
  void Begin() {
    engine.Step(1);
    flow->StartCombat();
    ASSERT_TRUE(UntilPlayerTurn());
  }
};

TEST(TurnLoop, CombatStartRunsTheFirstTurnStartThenTheCombatStartEffects) {
  Fight f;
  f.AddItem("Opener", {0, 1}, {ActionTrigger::onCombatStart});
  f.AddItem("Ticker", {0, 0}, {ActionTrigger::onTurnStart});
  Enemy* rat = f.AddEnemy("Rat", 1, 10);
  f.engine.Step(1);
  EXPECT_EQ(f.flow->battlePhase, Phase::outOfBattle);
  f.flow->StartCombat();
  EXPECT_EQ(f.flow->battlePhase, Phase::enemyTurn);
  EXPECT_EQ(f.flow->turnNumber, 0);
  ASSERT_TRUE(f.UntilPlayerTurn());
  // The player's turn can open while effects are still resolving, so the list of applied effects
  // is read after they settle.
  f.StepUntil([&] { return !f.flow->isCheckingEffects; });

  EXPECT_EQ(f.phases, (std::vector<Phase>{Phase::enemyTurn, Phase::playerTurn}));
  EXPECT_EQ(f.flow->turnNumber, 1);
  EXPECT_TRUE(f.flow->actionPerformed && f.flow->actionFinished);
  // Opener was added first yet comes second, so the order follows the triggers and not the order
  // of creation.
  EXPECT_EQ(f.flow->Applied(), (std::vector<std::string>{"Ticker", "Opener"}));
  EXPECT_TRUE(rat->myNextAttack != nullptr);  // intentions are chosen at the turn start
}

TEST(TurnLoop, UseLimitsRefillPerCombatAndPerTurn) {
  Fight f;
  Item2* item = f.AddItem("Potion", {0, 0});
  for (auto type : {Item2::LimitedUses::Type::perCombat, Item2::LimitedUses::Type::perTurn,
                    Item2::LimitedUses::Type::total}) {
    auto limit = std::make_shared<Item2::LimitedUses>();
    limit->type = type;
    limit->value = 2;
    // Starting at 0 out of 2 makes a refill visible: Begin passes one combat start and one turn
    // start, after which the first two limits read 2 and the total still reads 0.
    limit->currentValue = 0;
    item->usesLimits.push_back(limit);
  }
  f.AddEnemy("Rat", 1, 10);
  f.Begin();
  EXPECT_EQ(item->usesLimits[0]->currentValue, 2);
  EXPECT_EQ(item->usesLimits[1]->currentValue, 2);
  EXPECT_EQ(item->usesLimits[2]->currentValue, 0);
}

TEST(TurnLoop, EnemiesActLeftToRightThenTheNextTurnStarts) {
  Fight f;
  // Created in another order than they stand.
  Enemy* right = f.AddEnemy("Right", 3, 10);
  Enemy* left = f.AddEnemy("Left", 1, 10);
  Enemy* middle = f.AddEnemy("Middle", 2, 10);
  f.Begin();
  std::vector<std::string> acted;
  const std::vector<Enemy*> all{right, left, middle};
  f.flow->EndTurn();
  ASSERT_TRUE(f.StepUntil([&] {
    for (Enemy* e : all) {
      const std::string name = e->gameObject()->name();
      // An enemy counts as having acted once its next attack is cleared. The turn start chooses
      // new attacks, so names are collected during the pass. Because the loop visits Right, Left,
      // Middle, attacks all cleared in one frame would be listed in that order and fail the check.
      if (!e->myNextAttack && std::find(acted.begin(), acted.end(), name) == acted.end())
        acted.push_back(name);
    }
    return f.flow->battlePhase == Phase::playerTurn;
  }));
  EXPECT_EQ(acted, (std::vector<std::string>{"Left", "Middle", "Right"}));
  EXPECT_EQ(f.flow->turnNumber, 2);
}

TEST(TurnLoop, EndTurnButtonWhileEffectsResolveIsDropped) {
  Fight f;
  f.AddItem("Slow", {0, 0}, {ActionTrigger::onUse});
  f.AddEnemy("Rat", 1, 10);
  f.Begin();
  // Stretches the application of Slow over several frames, so the call to EndTurn below falls
  // inside it.
  f.flow->waitFrames = 10;
  f.flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, nullptr);
  ASSERT_TRUE(f.flow->isCheckingEffects);
  f.flow->EndTurn();
  ASSERT_TRUE(f.StepUntil([&] { return !f.flow->isCheckingEffects; }));
  // A request that had been kept for later would take effect in these 100 frames, which are 2 s.
  f.engine.Step(100);
  EXPECT_EQ(f.flow->battlePhase, Phase::playerTurn);
  EXPECT_EQ(f.flow->turnNumber, 1);
}

TEST(TurnLoop, EndTurnFromCodeWhileEffectsResolveWaitsThenEndsTheTurn) {
  Fight f;
  f.AddItem("Slow", {0, 0}, {ActionTrigger::onUse});
  f.AddEnemy("Rat", 1, 10);
  f.Begin();
  f.flow->waitFrames = 10;
  f.flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, nullptr);
  f.flow->EndTurnWhenEffectsSettle();
  f.flow->EndTurnWhenEffectsSettle();  // a second request ends the same turn
  // The resolution is not cut short: its application runs to its end first.
  f.engine.Step(5);
  EXPECT_EQ(f.flow->battlePhase, Phase::playerTurn);
  // Drops the two phases recorded by Begin, so the list starts with the player turn still in
  // progress.
  f.phases.clear();
  ASSERT_TRUE(f.StepUntil([&] {
    if (f.phases.empty() || f.phases.back() != f.flow->battlePhase)
      f.phases.push_back(f.flow->battlePhase);
    // The phase is already playerTurn when the stepping starts, so without the turn number the
    // wait would end at once.
    return f.flow->turnNumber == 2 && f.flow->battlePhase == Phase::playerTurn;
  }));
  EXPECT_EQ(f.flow->log, (std::vector<std::string>{"begin Slow", "end Slow"}));
  EXPECT_EQ(f.phases, (std::vector<Phase>{Phase::playerTurn, Phase::enemyTurn, Phase::playerTurn}));
  EXPECT_EQ(f.flow->turnNumber, 2);
}

TEST(TurnLoop, CombatEndsALittleOverATenthOfASecondAfterTheLastEnemyDied) {
  Fight f;
  Enemy* rat = f.AddEnemy("Rat", 1, 10);
  f.AddItem("Closer", {0, 0}, {ActionTrigger::onCombatEnd});
  f.Begin();
  f.flow->AddCombatStat(GameFlowManager::CombatStat::Type::damageTaken, 2);
  rat->dead = true;
  f.engine.Step(5);  // 0.1 s
  EXPECT_EQ(f.flow->battlePhase, Phase::playerTurn);
  // Eight frames in all, 0.16 s, bring the end that five frames, 0.1 s, did not.
  f.engine.Step(3);
  EXPECT_EQ(f.flow->battlePhase, Phase::outOfBattle);
  // The phase turns to outOfBattle before the combat-end effects have finished, so Closer is
  // waited for.
  f.StepUntil([&] { return !f.flow->isCheckingEffects; });
  // The 2 added above no longer shows, so stats do not outlive their combat.
  EXPECT_EQ(f.flow->GetCombatStat(GameFlowManager::CombatStat::Type::damageTaken), -1);
  EXPECT_EQ(f.flow->Applied(), std::vector<std::string>{"Closer"});
}

TEST(TurnLoop, NoCombatEndWhileTheEnemyLivesOrOutsideThePlayersTurn) {
  Fight f;
  Enemy* rat = f.AddEnemy("Rat", 1, 10);
  f.Begin();
  // These 20 frames, 0.4 s, are well beyond the delay that ends a combat without living enemies.
  f.engine.Step(20);
  EXPECT_EQ(f.flow->battlePhase, Phase::playerTurn);
  // While an item use runs, the countdown stands still.
  f.flow->battlePhase = Phase::playerAction;
  rat->dead = true;
  f.engine.Step(20);
  EXPECT_EQ(f.flow->battlePhase, Phase::playerAction);
  f.flow->battlePhase = Phase::playerTurn;
  f.engine.Step(8);
  EXPECT_EQ(f.flow->battlePhase, Phase::outOfBattle);
}

TEST(TurnLoop, StartingACombatStopsAResolutionAndEmptiesTheQueue) {
  Fight f;
  f.AddItem("Slow", {0, 0}, {ActionTrigger::onUse});
  f.AddEnemy("Rat", 1, 10);
  f.engine.Step(1);
  f.flow->waitFrames = 50;
  f.flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, nullptr);
  // Slow is still being applied, so this second consideration goes to the queue, which StartCombat
  // must empty.
  f.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnEnd, nullptr);
  f.flow->StartCombat();
  EXPECT_TRUE(f.flow->queuedConsiderations.empty());
  ASSERT_TRUE(f.UntilPlayerTurn());
  // The begin without its end shows that Slow was stopped midway and not run to completion.
  EXPECT_EQ(f.flow->log, std::vector<std::string>{"begin Slow"});
}

}  // namespace
