// A whole fight against three enemies that attack, block, buff, drain, heal, summon on death and
// flee, and the honey badgers that a death replaces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/combat/TestTemplates.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using AttackType = Enemy::Attack::Type;

// An enemy template with its own status (and badge row) and one attack of power 1.
std::shared_ptr<engine::Template> EnemyTemplate(const std::string& name, int health, int xp) {
  return MakeTemplate(
      name,
      {{"components",
        {{{"type", "Enemy"},
          {"fields",
           {{"health", health},
            {"xp", xp},
            {"stats", {{"ref", "Bar"}, {"component", "Status"}}},
            {"possibleAttacks",
             {{{"attacks", {{{"type", "attack"}, {"powerRange", {{"x", 1}, {"y", 1}}}}}}}}}}}}}},
       {"children",
        {{{"name", "Bar"},
          {"components",
           {{{"type", "Status"},
             {"fields", {{"parent", {{"ref", ""}}}, {"statusEffects", {{"ref", "Bar/Badges"}}}}}}}},
          {"children", {{{"name", "Badges"}}}}}}}});
}

Enemy* Named(const std::string& prefix) {
  for (Enemy* e : engine::World::FindObjectsOfType<Enemy>())
    if (e->gameObject()->name().rfind(prefix, 0) == 0) return e;
  return nullptr;
}

struct ThreeEnemies : CombatWorld {
  Status* hero = AddPlayer(30);
  game::Player* player = engine::World::FindObjectOfType<game::Player>();

  // The player's blow, as an item's damage would land.
  void Strike(Enemy* e, int amount) { e->stats->Attack(hero, -amount, nullptr); }
  bool EndTurn() {
    flow->EndTurn();
    return StepUntil([&] {
      return flow->battlePhase == Phase::playerTurn || flow->battlePhase == Phase::outOfBattle;
    });
  }
};

TEST(EnemyBattle, ThreeEnemiesFightDrainSummonAndFleeUntilVictory) {
  ThreeEnemies b;
  Enemy* brute = b.AddEnemy("Brute", 1, 6, {AttackType::attack, AttackType::block}, 3);
  brute->xp = 3;
  brute->rewardItems = {MakeTemplate("Loot", {})};
  auto pup = std::make_shared<Enemy::OnDeathEffect>();
  pup->type = Enemy::OnDeathEffect::Type::summonOnKill;
  pup->objs = {EnemyTemplate("Pup", 2, 1)};
  brute->onDeathEffects = {pup};
  Enemy* shaman = b.AddEnemy("Shaman", 2, 8, {AttackType::vampire, AttackType::heal}, 2);
  shaman->xp = 2;
  Enemy* coward = b.AddEnemy("Coward", 3, 3, {AttackType::block, AttackType::rage}, 1);
  coward->xp = 5;
  coward->AddProperty(Enemy::EnemyProperty::Type::cowardly);
  engine::Ref<Enemy> cowardRef(coward);
  b.engine.Step(1);
  b.flow->StartCombat();
  ASSERT_TRUE(b.StepUntil([&] { return b.flow->battlePhase == Phase::playerTurn; }));

  // Turn 1: the player wounds the shaman and waits; every enemy acts once.
  b.Strike(shaman, 3);
  ASSERT_TRUE(b.EndTurn());
  EXPECT_EQ(b.hero->health, 30 - 3 - 2) << "the brute's blow and the shaman's drain";
  EXPECT_EQ(brute->stats->armor, 3);
  EXPECT_EQ(shaman->stats->health, 8) << "drained 2 back, then healed to full";
  EXPECT_EQ(coward->stats->armor, 1);
  EXPECT_EQ(coward->stats->GetStatusEffectValue(game::StatusEffect::Type::rage), 1);

  // Turn 2: the brute falls through its armour and a pup takes its place at once; the shaman and
  // the pup fall too, and the coward, alone, turns to flee.
  b.Strike(brute, 9);
  ASSERT_TRUE(b.StepUntil([] { return Named("Pup") != nullptr; }, 1));
  Enemy* summoned = Named("Pup");
  ASSERT_TRUE(b.StepUntil([&] { return summoned->myNextAttack != nullptr; }, 1))
      << "a death outside the enemy turn lets the new enemy choose at once";
  // The pup's first frame gives its status its health.
  ASSERT_TRUE(b.StepUntil([&] { return summoned->stats->maxHealth == 2; }, 1));
  b.Strike(shaman, 8);
  b.Strike(summoned, 2);
  ASSERT_TRUE(b.StepUntil([&] { return coward->myOverrideIntention != nullptr; }, 2));
  EXPECT_EQ(coward->myOverrideIntention->attacks[0]->type, AttackType::runAway);
  ASSERT_TRUE(b.EndTurn());

  EXPECT_EQ(b.flow->battlePhase, Phase::outOfBattle);
  EXPECT_FALSE(b.director->dead);
  ASSERT_TRUE(b.StepUntil([&] { return cowardRef.IsNull(); }, 5));
  EXPECT_EQ(b.director->rewardItems.size(), 1u);
  EXPECT_EQ(b.player->experience, 3 + 2 + 1) << "the coward that fled gives nothing";
  EXPECT_EQ(b.hero->health, 25);
}

TEST(EnemyBattle, AChangeBadgerDeathReplacesEveryLivingHoneyBadgerAtDoubleHealth) {
  CombatWorld w;
  w.AddPlayer(20);
  Enemy* keeper = w.AddEnemy("Keeper", 1, 1);
  auto change = std::make_shared<Enemy::OnDeathEffect>();
  change->type = Enemy::OnDeathEffect::Type::changeBadger;
  change->objs = {EnemyTemplate("Angry", 5, 0)};
  keeper->onDeathEffects = {change};
  Enemy* badger = w.AddEnemy("Honey Badger(Clone)", 3, 10);
  w.AddEnemy("Bat", 5, 4);
  engine::Ref<Enemy> oldBadger(badger);
  w.engine.Step(1);
  badger->stats->health = 7;
  keeper->stats->ChangeHealth(-1, engine::Ref<Item2>());
  ASSERT_TRUE(w.StepUntil([] { return Named("Angry") != nullptr; }, 1));
  Enemy* angry = Named("Angry");
  w.engine.Step(2);
  EXPECT_TRUE(oldBadger.IsNull());
  EXPECT_EQ(angry->stats->health, 14);
  EXPECT_EQ(angry->stats->maxHealth, 20);
  EXPECT_FLOAT_EQ(angry->transform()->position().x, 3);
  EXPECT_NE(Named("Bat"), nullptr) << "other enemies stay";
}

}  // namespace
