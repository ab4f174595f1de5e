// Whole battles fought headless: the player's item uses over several turns with action points,
// enemies acting left to right, kills, victory, and an enemy turn that ends the fight.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

// A sword whose use hits the leftmost living enemy; each use costs one action point, as the
// item use of the combat flow would charge it.
struct Battle : CombatWorld {
  Status* hero = AddPlayer(20);
  game::Player* player = engine::World::FindObjectOfType<game::Player>();
  Item2* sword = AddItem("Sword", {0, 0}, {ActionTrigger::onUse});
  std::vector<int> heroHealth;

  Battle() {
    sword->effectTotals[0]->effect->value = 4;
    flow->onApply = [this](const Item2::ActiveEffect& e) {
      std::vector<Enemy*> standing;
      for (Enemy* enemy : Enemy::SortEnemiesLeftToRight(engine::World::FindObjectsOfType<Enemy>()))
        if (!enemy->dead) standing.push_back(enemy);
      if (standing.empty()) return;
      standing.front()->stats->Attack(hero, -static_cast<int>(e.effect->effect->value), e.item);
    };
  }

  void UseSword() {
    ASSERT_EQ(flow->battlePhase, Phase::playerTurn);
    player->ChangeAP(-1);
    flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, sword);
    ASSERT_TRUE(StepUntil([&] { return !flow->isCheckingEffects; }));
  }

  /// Ends the turn and plays the enemies' turn, noting every change of the hero's health.
  bool EndTurnAndWatch() {
    flow->EndTurn();
    return StepUntil(
        [&] {
          if (heroHealth.empty() || heroHealth.back() != hero->health)
            heroHealth.push_back(hero->health);
          return flow->battlePhase == Phase::playerTurn || flow->battlePhase == Phase::outOfBattle;
        },
        20);
  }
};

TEST(Battle, ItemsOverSeveralTurnsWinTheFight) {
  Battle b;
  Enemy* left = b.AddEnemy("Left", 1, 6, {Enemy::Attack::Type::attack}, 3);
  Enemy* right = b.AddEnemy("Right", 2, 6, {Enemy::Attack::Type::attack}, 2);
  engine::Ref<Enemy> leftRef(left), rightRef(right);
  b.engine.Step(1);
  b.flow->StartCombat();
  ASSERT_TRUE(b.StepUntil([&] { return b.flow->battlePhase == Phase::playerTurn; }));
  EXPECT_EQ(b.player->AP, 3);

  // Turn 1: the player waits; the left enemy strikes first.
  ASSERT_TRUE(b.EndTurnAndWatch());
  EXPECT_EQ(b.heroHealth, (std::vector<int>{20, 17, 15}));
  EXPECT_EQ(b.flow->turnNumber, 2);
  EXPECT_EQ(b.player->AP, 3);

  // Turn 2: three uses kill the left enemy and wound the right one.
  for (int i = 0; i < 3; ++i) b.UseSword();
  EXPECT_EQ(b.player->AP, 0);
  EXPECT_TRUE(left->dead);
  EXPECT_EQ(right->stats->health, 2);
  b.heroHealth.clear();
  ASSERT_TRUE(b.EndTurnAndWatch());
  EXPECT_TRUE(leftRef.IsNull());  // its death routine has removed it
  EXPECT_EQ(b.heroHealth, (std::vector<int>{15, 13}));
  EXPECT_EQ(b.player->AP, 3);

  // Turn 3: the last blow; the fight ends a tenth of a second later.
  b.UseSword();
  EXPECT_TRUE(right->dead);
  ASSERT_TRUE(b.StepUntil([&] { return b.flow->battlePhase == Phase::outOfBattle; }, 1));
  b.StepUntil([&] { return rightRef.IsNull(); }, 2);
  EXPECT_TRUE(rightRef.IsNull());
  EXPECT_EQ(b.flow->turnNumber, 3);
  EXPECT_EQ(b.hero->health, 13);
  EXPECT_EQ(b.hero->armor, 0);
  EXPECT_EQ(b.player->AP, 3);
}

TEST(Battle, EnemyTurnThatLeavesNoEnemyEndsTheFightWithoutANewTurn) {
  Battle b;
  b.AddEnemy("Bomb", 1, 5, {Enemy::Attack::Type::selfDestruct}, 4);
  b.engine.Step(1);
  b.flow->StartCombat();
  ASSERT_TRUE(b.StepUntil([&] { return b.flow->battlePhase == Phase::playerTurn; }));
  ASSERT_TRUE(b.EndTurnAndWatch());
  EXPECT_EQ(b.flow->battlePhase, Phase::outOfBattle);
  EXPECT_EQ(b.flow->turnNumber, 1);
  EXPECT_EQ(b.hero->health, 16);
}

TEST(Battle, EnemyBlockAndStatusEffectsReachTheirTargets) {
  Battle b;
  Enemy* guard =
      b.AddEnemy("Guard", 1, 10, {Enemy::Attack::Type::block, Enemy::Attack::Type::poison}, 3);
  b.engine.Step(1);
  b.flow->StartCombat();
  ASSERT_TRUE(b.StepUntil([&] { return b.flow->battlePhase == Phase::playerTurn; }));
  b.flow->EndTurn();
  // The guard's block lasts until its next turn start; the hero's poison ticks at its turn end.
  ASSERT_TRUE(b.StepUntil(
      [&] { return b.hero->GetStatusEffectValue(game::StatusEffect::Type::poison) > 0; }));
  EXPECT_EQ(guard->stats->armor, 3);
  EXPECT_EQ(b.hero->GetStatusEffectValue(game::StatusEffect::Type::poison), 3);
}

}  // namespace
