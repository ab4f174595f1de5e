// How an enemy chooses its intention: the rotation that starts by position, cooldowns, the
// self-heal rule, and the text key taken from its object's name.
#include <gtest/gtest.h>

#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using AttackType = Enemy::Attack::Type;

std::shared_ptr<Enemy::PossibleAttack> Intention(AttackType type, int coolDown = -999) {
  auto intention = std::make_shared<Enemy::PossibleAttack>();
  auto attack = std::make_shared<Enemy::Attack>();
  attack->type = type;
  attack->powerRange = {1, 1};
  intention->attacks.push_back(attack);
  intention->coolDown = coolDown;
  return intention;
}

// Chooses `turns` times and names the first attack of each choice.
std::vector<AttackType> Choices(CombatWorld& w, Enemy* e, int turns) {
  std::vector<AttackType> out;
  for (int i = 0; i < turns; ++i) {
    e->StartRoutine(e->SetIntention());
    out.push_back(e->myNextAttack->attacks[0]->type);
  }
  w.engine.Step(1);
  return out;
}

TEST(EnemyIntention, SideBySideEnemiesStartTheirRotationsAtSuccessiveEntries) {
  CombatWorld w;
  std::vector<Enemy*> enemies;
  for (float x : {3.0f, 1.0f, 2.0f}) {
    Enemy* e = w.AddEnemy("E", x, 10);
    e->possibleAttacks = {Intention(AttackType::attack), Intention(AttackType::block),
                          Intention(AttackType::spikes)};
    enemies.push_back(e);
  }
  w.engine.Step(1);
  EXPECT_EQ(Choices(w, enemies[1], 4),
            (std::vector<AttackType>{AttackType::attack, AttackType::block, AttackType::spikes,
                                     AttackType::attack}));
  EXPECT_EQ(Choices(w, enemies[2], 1), std::vector<AttackType>{AttackType::block});
  EXPECT_EQ(Choices(w, enemies[0], 1), std::vector<AttackType>{AttackType::spikes});
}

TEST(EnemyIntention, CooldownsSkipChoicesAndNineNineNineComesFirstOnce) {
  CombatWorld w;
  Enemy* e = w.AddEnemy("E", 1, 10);
  e->possibleAttacks = {Intention(AttackType::attack, 2), Intention(AttackType::block)};
  Enemy* f = w.AddEnemy("F", 5, 10);
  f->possibleAttacks = {Intention(AttackType::attack), Intention(AttackType::summon, 999)};
  w.engine.Step(1);
  // Chosen at turn 1, unavailable at turns 2 and 3, back in the list at turn 4, where the shared
  // counter (at 1 by then) still picks the second entry; the rotation reaches it at turn 5.
  EXPECT_EQ(Choices(w, e, 5),
            (std::vector<AttackType>{AttackType::attack, AttackType::block, AttackType::block,
                                     AttackType::block, AttackType::attack}));
  f->actionNum = 0;
  EXPECT_EQ(Choices(w, f, 3),
            (std::vector<AttackType>{AttackType::summon, AttackType::attack, AttackType::attack}));
}

TEST(EnemyIntention, NoSelfHealNearFullHealth) {
  CombatWorld w;
  Enemy* e = w.AddEnemy("E", 1, 10);
  auto heal = Intention(AttackType::heal);
  heal->attacks[0]->target = Item2::Effect::Target::enemy;
  e->possibleAttacks = {heal, Intention(AttackType::attack)};
  w.engine.Step(1);
  e->stats->health = 9;
  EXPECT_EQ(Choices(w, e, 2), (std::vector<AttackType>{AttackType::attack, AttackType::attack}));
  e->stats->health = 8;
  e->actionNum = 0;
  EXPECT_EQ(Choices(w, e, 1), std::vector<AttackType>{AttackType::heal});
}

TEST(EnemyIntention, TextKeyFromTheObjectName) {
  EXPECT_EQ(Enemy::GetRealName("Rat(Clone)"), "Rat");
  EXPECT_EQ(Enemy::GetRealName("Bat Variant"), "Bat ");
  EXPECT_EQ(Enemy::GetRealName("Slime variant Variant(Clone)"), "Slime variant ");
  EXPECT_EQ(Enemy::GetRealName("Ghost"), "Ghost");
}

}  // namespace
