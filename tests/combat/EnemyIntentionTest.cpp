// How an enemy chooses and announces its intention: the rotation that starts by position,
// cooldowns, the self-heal rule, the rolled and scaled powers, forced intentions and the text key
// taken from its object's name.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/core/Random.h"
#include "progression/RunType.h"
#include "progression/RunTypeManager.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using AttackType = Enemy::Attack::Type;

// Builds an intention with a single attack. The range {1, 1} fixes the rolled power at 1, so a
// test about kinds need not care about it, and a test about power overwrites it before choosing.
// The attack's target is left at its default.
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
    // The choice is read straight after StartRoutine with no step between, so this relies on
    // SetIntention storing myNextAttack before it first waits. The step after the loop then lets
    // the started routines run on.
    e->StartRoutine(e->SetIntention());
    out.push_back(e->myNextAttack->attacks[0]->type);
  }
  w.engine.Step(1);
  return out;
}

TEST(EnemyIntention, SideBySideEnemiesStartTheirRotationsAtSuccessiveEntries) {
  CombatWorld w;
  std::vector<Enemy*> enemies;
  // The creation order differs from the order in space: the enemy at x = 1 is the second one made.
  // It starts at entry 0, the one at x = 2 at entry 1 and the one at x = 3 at entry 2, so creation
  // order cannot explain the result.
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
  // F stands second by position and would begin at its second entry, the summon, anyway. With the
  // counter back at 0 the first entry is due, so a summon in front can only come from the 999
  // cooldown; it is then not chosen again in the next two turns.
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
  // At 9 of 10 the heal is passed over though it is first in the list; at 8 of 10 it is chosen.
  e->stats->health = 9;
  EXPECT_EQ(Choices(w, e, 2), (std::vector<AttackType>{AttackType::attack, AttackType::attack}));
  e->stats->health = 8;
  // The two choices above moved the counter on, so it goes back to the heal's entry.
  e->actionNum = 0;
  EXPECT_EQ(Choices(w, e, 1), std::vector<AttackType>{AttackType::heal});
}

// The match is case-sensitive and nothing is trimmed: a lower-case variant stays in the name, and
// the blank before a removed Variant remains at the end of the result.
TEST(EnemyIntention, TextKeyFromTheObjectName) {
  EXPECT_EQ(Enemy::GetRealName("Rat(Clone)"), "Rat");
  EXPECT_EQ(Enemy::GetRealName("Bat Variant"), "Bat ");
  EXPECT_EQ(Enemy::GetRealName("Slime variant Variant(Clone)"), "Slime variant ");
  EXPECT_EQ(Enemy::GetRealName("Ghost"), "Ghost");
}

}  // namespace

namespace {

using RunProperty = game::RunType::RunProperty;

// A run variant holding one modifier of `kind` with `value`.
void AddRunModifier(RunProperty::Type kind, int value = 0) {
  auto* manager = engine::World::FindObjectOfType<game::RunTypeManager>();
  // The manager is made on the first call and reused afterwards, so several modifiers can be
  // combined in one world by calling this repeatedly.
  if (!manager) {
    manager = engine::GameObject::Create("RunTypes")->AddComponent<game::RunTypeManager>();
    manager->runType = std::make_shared<game::RunType>();
  }
  auto property = std::make_shared<RunProperty>();
  property->type = kind;
  property->value = value;
  manager->runProperties.push_back(std::move(property));
}

// One announced attack: its kind, range, the fight's turn and floor, an optional run modifier;
// then the kind, target and power it is announced with.
struct PowerCase {
  const char* name;
  AttackType kind;
  engine::Vec2 range;
  int turn;
  int floor;
  std::optional<RunProperty::Type> modifier;
  // A percentage on top: 50 turns an attack of 4 into 4 x 1.5 = 6. It stays 0 for the kinds that
  // need no value.
  int modifierValue;
  AttackType shownKind;
  Item2::Effect::Target shownTarget;
  int shownPower;
};

TEST(EnemyIntention, AnnouncedPowerByTurnFloorAndRunVariant) {
  using Target = Item2::Effect::Target;
  // The cases vary turn and floor separately before combining them. With a rolled 3, turn 6 gives
  // 3 + 2 = 5 and turn 8 gives 3 + 6 = 9, floor 10 gives 3 + 4 = 7, and turn 7 on floor 11 gives 3
  // + 10 = 13. Poison turned into an attack is 3 x 1.5 = 4.5, and a half goes to the even
  // neighbour, 4.
  const PowerCase cases[] = {
      {"plain", AttackType::attack, {3, 3}, 1, 1, {}, 0, AttackType::attack, Target::player, 3},
      {"turn 5 adds nothing",
       AttackType::attack,
       {3, 3},
       5,
       1,
       {},
       0,
       AttackType::attack,
       Target::player,
       3},
      {"turn 6 adds 2",
       AttackType::block,
       {3, 3},
       6,
       1,
       {},
       0,
       AttackType::block,
       Target::enemy,
       5},
      {"turn 8 adds 6",
       AttackType::spikes,
       {3, 3},
       8,
       1,
       {},
       0,
       AttackType::spikes,
       Target::enemy,
       9},
      {"dodge never grows",
       AttackType::dodge,
       {3, 3},
       8,
       16,
       {},
       0,
       AttackType::dodge,
       Target::enemy,
       3},
      {"floor 9 of 3 per zone adds nothing",
       AttackType::attack,
       {3, 3},
       1,
       9,
       {},
       0,
       AttackType::attack,
       Target::player,
       3},
      {"floor 10 of 3 per zone adds 4",
       AttackType::attack,
       {3, 3},
       1,
       10,
       {},
       0,
       AttackType::attack,
       Target::player,
       7},
      {"floor and turn add up",
       AttackType::poison,
       {3, 3},
       7,
       11,
       {},
       0,
       AttackType::poison,
       Target::player,
       13},
      {"poison becomes an attack, 4.5 rounds to 4",
       AttackType::poison,
       {3, 3},
       1,
       1,
       RunProperty::Type::enemiesWontPoison,
       0,
       AttackType::attack,
       Target::player,
       4},
      {"converted poison still grows with the turn",
       AttackType::poison,
       {5, 5},
       6,
       1,
       RunProperty::Type::enemiesWontPoison,
       0,
       AttackType::attack,
       Target::player,
       10},
      {"attacks multiplied by the variant",
       AttackType::attack,
       {4, 4},
       1,
       1,
       RunProperty::Type::enemyAttacksMultipler,
       50,
       AttackType::attack,
       Target::player,
       6},
      {"the multiplier leaves blocks alone",
       AttackType::block,
       {4, 4},
       1,
       1,
       RunProperty::Type::enemyAttacksMultipler,
       50,
       AttackType::block,
       Target::enemy,
       4},
      {"poison untouched by the curse modifier",
       AttackType::poison,
       {2, 2},
       1,
       1,
       RunProperty::Type::enemiesWontCurse,
       0,
       AttackType::poison,
       Target::player,
       2},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    CombatWorld w;
    // Floor, turn and modifier are in place before the enemy's first step and its choice, as both
    // can depend on them.
    w.director->floor_ = c.floor;
    w.director->floorsPerLevel = 3;
    w.flow->turnNumber = c.turn;
    if (c.modifier) AddRunModifier(*c.modifier, c.modifierValue);
    Enemy* e = w.AddEnemy("E", 1, 10);
    e->possibleAttacks = {Intention(c.kind)};
    e->possibleAttacks[0]->attacks[0]->powerRange = c.range;
    // Starts on a different animation, so the check for converted kinds below can pass only if the
    // conversion itself switched it to attack.
    e->possibleAttacks[0]->attacks[0]->attackAnimation = Enemy::Attack::AttackAnimation::buff;
    w.engine.Step(1);
    e->StartRoutine(e->SetIntention());
    w.engine.Step(1);
    ASSERT_TRUE(e->myNextAttack);
    const auto& attack = e->myNextAttack->attacks[0];
    EXPECT_EQ(attack->type, c.shownKind);
    EXPECT_EQ(attack->target, c.shownTarget);
    EXPECT_EQ(attack->currentPower, c.shownPower);
    if (c.shownKind != c.kind) {
      EXPECT_EQ(attack->attackAnimation, Enemy::Attack::AttackAnimation::attack);
    }
  }
}

TEST(EnemyIntention, CurseBecomesAnAttackScaledByFloorAndStaysOne) {
  CombatWorld w;
  w.director->floor_ = 4;
  w.director->floorsPerLevel = 3;
  AddRunModifier(RunProperty::Type::enemiesWontCurse);
  Enemy* e = w.AddEnemy("E", 1, 10);
  w.engine.Step(1);
  engine::Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    e->possibleAttacks = {Intention(AttackType::curse)};  // a fresh curse each time
    e->StartRoutine(e->SetIntention());
    const auto& attack = e->myNextAttack->attacks[0];
    ASSERT_EQ(attack->type, AttackType::attack);
    ASSERT_EQ(attack->target, Item2::Effect::Target::player);
    // Floor 4: 1.5 x 4 + 7 to 1.5 x 4 + 12; the floor is not deep enough for a bonus.
    seen.insert(attack->currentPower);
  }
  EXPECT_EQ(seen, (std::set<int>{13, 14, 15, 16, 17, 18}));
  // Stored in the record: the next choice rolls it as the attack it has become.
  e->StartRoutine(e->SetIntention());
  EXPECT_EQ(e->myNextAttack->attacks[0]->type, AttackType::attack);
  // The converted attack keeps the record's own range {1, 1}, so an ordinary roll gives 1 instead
  // of another value from 13 to 18.
  EXPECT_EQ(e->myNextAttack->attacks[0]->currentPower, 1);
  w.engine.Step(1);
}

TEST(EnemyIntention, PowerRollReachesBothEndsAndNothingOutside) {
  CombatWorld w;
  Enemy* e = w.AddEnemy("E", 1, 10);
  e->possibleAttacks = {Intention(AttackType::attack)};
  // Both ends are inclusive: the five values 2 to 6 must all turn up, and the exact set comparison
  // also rejects a 1 or a 7.
  e->possibleAttacks[0]->attacks[0]->powerRange = {2, 6};
  w.engine.Step(1);
  engine::Random::InitState(12345);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    e->StartRoutine(e->SetIntention());
    seen.insert(e->myNextAttack->attacks[0]->currentPower);
  }
  w.engine.Step(1);
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6}));
}

TEST(EnemyIntention, DeepFloorsMultiplyHealth) {
  CombatWorld w;
  w.director->floor_ = 16;
  w.director->floorsPerLevel = 5;
  Enemy* deep = w.AddEnemy("Deep", 1, 10);
  // By the end of the first step 10 has become 40, four times as much, and the enemy's own health
  // must agree with the current and the maximum value in its stats.
  w.engine.Step(1);
  EXPECT_EQ(deep->health, 40);
  EXPECT_EQ(deep->stats->health, 40);
  EXPECT_EQ(deep->stats->maxHealth, 40);
}

TEST(EnemyIntention, RunVariantRaisesHealthAndExperience) {
  CombatWorld w;
  AddRunModifier(RunProperty::Type::increaseEnemyHealth, 50);
  AddRunModifier(RunProperty::Type::increaseXP, 50);
  Enemy* e = w.AddEnemy("E", 1, 5);
  // Experience must be set before the first step, since the scaled value is read right after it.
  e->xp = 3;
  w.engine.Step(1);
  EXPECT_EQ(e->health, 8);  // 7.5 rounds to the even 8
  EXPECT_EQ(e->stats->maxHealth, 8);
  EXPECT_EQ(e->xp, 4);  // 4.5 rounds to the even 4
}

// Poison equal to the health announces sickness; poison below it takes the sickness back.
TEST(EnemyIntention, PoisonSicknessAtExactlyLethalPoisonAndItsRevert) {
  CombatWorld w;
  Enemy* e = w.AddEnemy("E", 1, 5, {AttackType::attack}, 2);
  w.engine.Step(1);
  e->stats->AddStatusEffect(game::StatusEffect::Type::poison, 4,
                            Item2::Effect::MathematicalType::summative);
  e->StartRoutine(e->SetIntention());
  w.engine.Step(1);
  EXPECT_FALSE(e->myOverrideIntention) << "poison 4 does not kill at health 5";
  // Now poison and health are both 4, the smallest poison that kills, and the next choice
  // announces the sickness.
  e->stats->health = 4;
  e->StartRoutine(e->SetIntention());
  w.engine.Step(1);
  ASSERT_TRUE(e->myOverrideIntention);
  EXPECT_EQ(e->myOverrideIntention->attacks[0]->type, AttackType::poisonSickness);
  // The sickness lies over the choice in a separate field, and myNextAttack still holds the attack
  // underneath.
  EXPECT_EQ(e->myNextAttack->attacks[0]->type, AttackType::attack);
  // Healed above its poison, the enemy shows its own intention again.
  e->stats->health = 5;
  // Called directly, without a new choice, so removing the override must bring back the attack
  // already announced with its power of 2.
  e->stats->ConsiderPoisonSickness(e);
  EXPECT_FALSE(e->myOverrideIntention);
  EXPECT_EQ(e->myNextAttack->attacks[0]->currentPower, 2);
}

TEST(EnemyIntention, OnlyCowardsLeftRunAwayUnlessPoisonKillsThemFirst) {
  CombatWorld w;
  Enemy* coward = w.AddEnemy("Coward", 1, 5, {AttackType::attack}, 2);
  coward->AddProperty(Enemy::EnemyProperty::Type::cowardly);
  Enemy* sick = w.AddEnemy("Sick", 2, 3, {AttackType::attack}, 2);
  sick->AddProperty(Enemy::EnemyProperty::Type::cowardly);
  w.engine.Step(1);
  // Both enemies are cowards with no fighter left, so both have reason to flee. Poison 3 against
  // health 3 makes the sickness win for this one.
  sick->stats->AddStatusEffect(game::StatusEffect::Type::poison, 3,
                               Item2::Effect::MathematicalType::summative);
  coward->StartRoutine(coward->SetIntention());
  sick->StartRoutine(sick->SetIntention());
  w.engine.Step(1);
  ASSERT_TRUE(coward->myOverrideIntention);
  EXPECT_EQ(coward->myOverrideIntention->attacks[0]->type, AttackType::runAway);
  ASSERT_TRUE(sick->myOverrideIntention);
  EXPECT_EQ(sick->myOverrideIntention->attacks[0]->type, AttackType::poisonSickness);

  // A fighter among them: nobody flees.
  w.AddEnemy("Fighter", 3, 5);
  w.engine.Step(1);
  // The coward chooses again with a fighter present, and this has to leave no trace of the flight
  // announced before.
  coward->StartRoutine(coward->SetIntention());
  w.engine.Step(1);
  EXPECT_FALSE(coward->myOverrideIntention);
}

}  // namespace
