// The combatant status: health and armour arithmetic, attacks and their modifiers, the bar, and
// the game events a status raises, kill reactions and the player's death above all.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/IAnalysis.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/service/ServiceCore.h"
#include "framework/Vibration.h"
#include "framework/VibrationManager.h"
#include "progression/PlayerStatTracking.h"
#include "run/GameManager.h"
#include "tests/items/status/StatusBench.h"
#include "tests/support/NullAnalysis.h"

using namespace status_test;
using Mark = Item2::ItemStatusEffect::Type;

namespace {

// ---- Damage, armour and healing ----

TEST(StatusDamage, ThroughArmour) {
  // `numbers` lists the floating texts in the order they appear, so armour's share comes before
  // the health loss.
  struct Row {
    const char* what;
    int armor, health, amount;
    bool piercing;
    int armorAfter, healthAfter;
    bool damaged;  // onTakeDamage raised
    std::vector<std::string> numbers;
  };
  // An attack of -8 on 5 armour spends the armour and takes the other 3 from health: 10 becomes 7
  // and the numbers are "5" and "3". The number shows the blow, not the loss: -5 on 3 health shows
  // "5" although only 3 were left. A positive amount is no heal; it counts as a hit for nothing,
  // and with armour up it shows no number.
  const Row rows[] = {
      {"armour takes the first part", 5, 10, -8, false, 0, 7, true, {"5", "3"}},
      {"piercing passes the armour", 5, 10, -8, true, 5, 2, true, {"8"}},
      {"armour takes it all", 5, 10, -5, false, 0, 10, false, {"5"}},
      {"health stops at 0", 0, 3, -5, false, 0, 0, true, {"5"}},
      {"a positive attack deals 0", 0, 10, 4, false, 0, 10, false, {"0"}},
      {"a positive attack on armour shows nothing", 3, 10, 4, false, 3, 10, false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Bench b;
    Status* hero = b.Combatant("Hero", r.health, 10, false);
    Status* rat = b.Combatant("Rat", 10, 10, true);
    b.Start();
    // Set as a field because ChangeArmor would spawn a number of its own and spoil the expected
    // list.
    hero->armor = r.armor;
    // Piercing is a mark on the item; Attack itself takes no such argument.
    Item2* item =
        MakeItem("Sword", r.piercing ? std::vector<Mark>{Mark::piercing} : std::vector<Mark>{});
    hero->Attack(rat, r.amount, item);
    EXPECT_EQ(hero->armor, r.armorAfter);
    EXPECT_EQ(hero->health, r.healthAfter);
    // whenAttacked comes first even when nothing is lost. onDie precedes onTakeDamage, and a blow
    // that armour takes whole raises neither.
    std::vector<ActionTrigger> expected{ActionTrigger::whenAttacked};
    if (r.damaged && r.healthAfter == 0) expected.push_back(ActionTrigger::onDie);
    if (r.damaged) expected.push_back(ActionTrigger::onTakeDamage);
    EXPECT_EQ(b.Triggers(), expected);
    EXPECT_EQ(b.Numbers(), r.numbers);
  }
}

TEST(StatusDamage, FloatingNumbersCarryTheirColourAndThrow) {
  Bench b;
  Status* hero = b.Combatant("Hero", 5, 10, false);
  b.Start();
  // The first frame set the player's maximum to 5, so this heal meets full health, and the number
  // still shows the 3 that were asked for.
  hero->ChangeHealth(3, nullptr);
  hero->ChangeArmor(2, Math::summative);
  hero->ChangeArmor(-1, Math::summative);
  // Fatal on failure, since the checks below index three children. Gains carry a plus, losses show
  // bare digits.
  ASSERT_EQ(b.Numbers(), (std::vector<std::string>{"+3", "+2", "1"}));
  const auto& kids = b.canvas->transform()->children();
  struct Look {
    engine::Color color;
    float gravity;
  };
  // In spawn order: the heal is green and weightless, the armour gain blue with light gravity, the
  // armour loss red and heaviest.
  const Look looks[] = {{{0, 1, 0, 1}, 0}, {{0, 0, 1, 1}, 0.3f}, {{1, 0, 0, 1}, 0.5f}};
  for (size_t i = 0; i < 3; ++i) {
    engine::GameObject* g = kids[i]->gameObject();
    EXPECT_EQ(g->GetComponent<engine::Label>()->color, looks[i].color);
    EXPECT_FLOAT_EQ(g->GetComponent<engine::Rigidbody2D>()->gravityScale(), looks[i].gravity);
  }
  // The armour numbers rise from the armour text, the heal from the owner.
  EXPECT_EQ(kids[1]->position(), hero->armorText->transform()->position());
  EXPECT_EQ(kids[0]->position().x, hero->parent->transform()->position().x);
  // No frame has run since the spawn, so this is still the launch speed, straight up.
  EXPECT_EQ(kids[1]->gameObject()->GetComponent<engine::Rigidbody2D>()->velocity(),
            (engine::Vec2{0, 1.6f}));
}

TEST(StatusDamage, EachChangeHasItsSound) {
  struct Row {
    const char* what;
    int armor;
    int health;  // of 10
    int amount;  // to the blockable ChangeHealth, or to ChangeArmor
    bool armourChange;
    std::vector<std::string> sounds;
  };
  // In the last row 2 armour meet -3: armour takes 2 and health loses 1, so both sounds play, the
  // shield's first. A hit of 0 is not silent; it has its own sound.
  const Row rows[] = {
      {"damage", 0, 10, -2, false, {"playerHit"}},
      {"a hit for nothing", 0, 10, 0, false, {"weakHit"}},
      {"healing", 0, 5, 2, false, {"heal"}},
      {"armour gained", 0, 10, 3, true, {"addShield"}},
      {"armour lost", 4, 10, -3, true, {"hitShield"}},
      {"armour, then health lost", 2, 10, -3, false, {"hitShield", "playerHit"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Bench b;
    Status* hero = b.Combatant("Hero", r.health, 10, false);
    b.Start();
    // In the healing row the first frame lowered the maximum to 5; this gives the heal room again.
    hero->maxHealth = 10;
    hero->armor = r.armor;
    // Discards whatever was logged while the scene was set up.
    b.Sounds();
    // The same `amount` goes to one of two methods. The `true` passed to ChangeHealth lets armour
    // take its part first, which the last row depends on.
    if (r.armourChange)
      hero->ChangeArmor(static_cast<float>(r.amount), Math::summative);
    else
      hero->ChangeHealth(r.amount, true, nullptr);
    EXPECT_EQ(b.Sounds(), r.sounds);
  }
}

TEST(StatusArmor, ChangesAndTheShieldDisplay) {
  struct Row {
    const char* what;
    int before;
    float amount;
    Math math;
    int after;
    std::vector<std::string> numbers;
  };
  // Armour is kept whole by rounding up: 10 - 2.5 = 7.5 becomes 8, and 0.2 becomes 1. The numbers
  // follow rules of their own: a gain cut off at 999 still shows the full "+5", a fractional loss
  // shows "2.5", and a loss of 10 from 3 shows only "3". Multiplying adds a share of what is
  // there, so 4 with 1 gives 8 and shows "+4".
  const Row rows[] = {
      {"capped at 999", 998, 5, Math::summative, 999, {"+5"}},
      {"a fractional loss shows as it is", 10, -2.5f, Math::summative, 8, {"2.5"}},
      {"a loss shows no more than there was", 3, -10, Math::summative, 0, {"3"}},
      {"a fractional gain rounds up", 0, 0.2f, Math::summative, 1, {"+1"}},
      {"1 times doubles", 4, 1, Math::multiplicative, 8, {"+4"}},
      {"doubling nothing", 0, 1, Math::multiplicative, 0, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Bench b;
    Status* hero = b.Combatant("Hero", 10, 10, false);
    b.Start();
    // Raised through the method so that the shield is already open when the tested change comes.
    // Rows that start at 0 skip this and keep the display closed.
    if (r.before > 0) hero->ChangeArmor(static_cast<float>(r.before), Math::summative);
    // The setup's own "+" number must not be counted with those of the change under test.
    b.ClearNumbers();
    b.engine.Step(1);
    hero->ChangeArmor(r.amount, r.math);
    EXPECT_EQ(hero->armor, r.after);
    EXPECT_EQ(b.Numbers(), r.numbers);
    EXPECT_EQ(hero->armorText->text, std::to_string(r.after));
    // The text is kept up to date even when hidden: at zero it reads "0" on an inactive object.
    EXPECT_EQ(hero->armorText->gameObject()->activeSelf(), r.after > 0);
    // When armour was 0 and stays 0 no clip is expected, so that case is left unchecked.
    if (r.after > 0) {
      EXPECT_EQ(Playing(hero->iconAnimator.Get()), "beginShield");
    } else if (r.before > 0) {
      EXPECT_EQ(Playing(hero->iconAnimator.Get()), "endShield");
    }
  }
}

TEST(StatusArmor, EndArmorClearsTheShieldWithoutANumber) {
  Bench b;
  Status* hero = b.Combatant("Hero", 10, 10, false);
  b.Start();
  hero->ChangeArmor(6, Math::summative);
  b.ClearNumbers();
  b.engine.Step(1);
  // ChangeArmor(-6) would reach the same zero but throw a "6"; EndArmor closes the shield without
  // showing one.
  hero->EndArmor();
  EXPECT_EQ(hero->armor, 0);
  EXPECT_FALSE(hero->armorText->gameObject()->activeSelf());
  EXPECT_EQ(Playing(hero->iconAnimator.Get()), "endShield");
  EXPECT_TRUE(b.Numbers().empty());
}

TEST(StatusHealth, TheBarAndItsClamps) {
  Bench b;
  Status* hero = b.Combatant("Hero", 25, 30, false);
  b.Start();
  // The player's status takes its maximum from its health at the first frame.
  EXPECT_EQ(hero->maxHealth, 25);
  EXPECT_EQ(hero->healthText->text, "25/25");
  // Lowering the maximum leaves health at 25, yet the text is limited to the maximum and reads
  // "20/20". Only ClampHealth brings the stored value down, so the bar alone doesn't reveal the
  // difference.
  hero->SetMaxHP(20);
  EXPECT_EQ(hero->health, 25);
  EXPECT_EQ(hero->healthText->text, "20/20");
  hero->ClampHealth();
  EXPECT_EQ(hero->health, 20);
  // SetHealth stops at 0 from below.
  hero->SetHealth(-4);
  EXPECT_EQ(hero->health, 0);
  hero->SetHealth(5);
  EXPECT_EQ(hero->healthText->text, "5/20");
  EXPECT_FLOAT_EQ(hero->healthSlider->value(), 0.25f);
  // Healing stops at the maximum: 5 + 100 ends at 20 and fills the slider.
  hero->ChangeHealth(100, nullptr);
  EXPECT_EQ(hero->health, 20);
  EXPECT_FLOAT_EQ(hero->healthSlider->value(), 1.0f);
}

// ---- Attacks ----

TEST(StatusAttack, DodgeSpikesAndToughHide) {
  struct Row {
    const char* what;
    Kind kind;
    int stacks;
    bool projectile;
    int targetHealth;    // after the attack of -7 (target at 20)
    int attackerHealth;  // the attacker starts at 10 with 2 armour
    int stacksAfter;
  };
  // Spikes strike back with their 3 stacks as damage that can be blocked: the attacker's 2 armour
  // take 2 and health drops from 10 to 9. Unlike dodge, they are not used up. Tough hide halves
  // the projectile's 7 to 3.5, of which 3 reach health, so 20 becomes 17. The projectile mark both
  // avoids spikes and wakes tough hide.
  const Row rows[] = {
      {"dodge stops the attack and is used", Kind::dodge, 1, false, 20, 10, -999},
      {"spikes hurt the attacker through armour", Kind::spikes, 3, false, 13, 9, 3},
      {"a projectile passes the spikes", Kind::spikes, 3, true, 13, 10, 3},
      {"tough hide halves a projectile", Kind::toughHide, 1, true, 17, 10, 1},
      {"tough hide ignores other attacks", Kind::toughHide, 1, false, 13, 10, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Bench b;
    Status* rat = b.Combatant("Rat", 20, 20, true);
    Status* hero = b.Combatant("Hero", 10, 10, false);
    b.Start();
    // Gives the attacker something to block with; without it the spikes row would end at 7, not 9.
    hero->armor = 2;
    rat->AddStatusEffect(r.kind, static_cast<float>(r.stacks), Math::summative);
    Item2* item =
        MakeItem("Bow", r.projectile ? std::vector<Mark>{Mark::projectile} : std::vector<Mark>{});
    // Empties the queue so that its front is the first event of the attack itself.
    b.ClearTriggers();
    rat->Attack(hero, -7, item);
    EXPECT_EQ(rat->health, r.targetHealth);
    EXPECT_EQ(hero->health, r.attackerHealth);
    EXPECT_EQ(rat->GetStatusEffectValue(r.kind), r.stacksAfter);
    ASSERT_FALSE(b.Triggers().empty());
    EXPECT_EQ(b.Triggers().front(), ActionTrigger::whenAttacked);
    // The order of the two is part of the contract: the one attacked first, the attacker second.
    const auto& stats = b.flow->queuedConsiderations.front().stats;
    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(*stats, (std::vector<engine::Ref<Status>>{rat, hero}));
  }
}

TEST(StatusAttack, WithoutAnAttackerTheEventStillNamesTwoStatuses) {
  Bench b;
  Status* hero = b.Combatant("Hero", 10, 10, false);
  // Spikes would strike back at the attacker. Here there is none, so the blow simply costs 3
  // health and nobody is hurt in return.
  hero->AddStatusEffect(Kind::spikes, 2, Math::summative);
  b.Start();
  hero->Attack(nullptr, -3, nullptr);
  EXPECT_EQ(hero->health, 7);
  const auto& stats = b.flow->queuedConsiderations.front().stats;
  ASSERT_TRUE(stats.has_value());
  // The second place is kept as an empty reference instead of being dropped, so whoever reads the
  // event can index both but has to test the second.
  ASSERT_EQ(stats->size(), 2u);
  EXPECT_TRUE((*stats)[0] == hero);
  EXPECT_FALSE((*stats)[1]);
}

TEST(StatusAttack, VampireHealsByWhatPassesTheArmour) {
  struct Row {
    const char* what;
    int armor;
    bool dodge;
    int heroHealth;  // starts at 5 of 20
  };
  // Of the 6 drained, 4 armour let 2 through: the hero goes from 5 to 7 and the rat from 20 to 18.
  // Healing follows what reaches health, so full armour or a dodge gives nothing.
  const Row rows[] = {
      {"no armour", 0, false, 11},
      {"armour keeps part", 4, false, 7},
      {"armour keeps it all", 6, false, 5},
      {"dodge heals nobody", 0, true, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Bench b;
    Status* rat = b.Combatant("Rat", 20, 20, true);
    Status* hero = b.Combatant("Hero", 20, 20, false);
    b.Start();
    // Lowered after the first frame, so the maximum stays at 20 and leaves room to heal.
    hero->health = 5;
    rat->armor = r.armor;
    if (r.dodge) rat->AddStatusEffect(Kind::dodge, 1, Math::summative);
    rat->Vampire(hero, -6, nullptr);
    EXPECT_EQ(hero->health, r.heroHealth);
    // The inner maximum keeps armour larger than the blow from counting as a gain.
    EXPECT_EQ(rat->health, r.dodge ? 20 : 20 - std::max(0, 6 - r.armor));
  }
}

// ---- Kill reactions and death ----

TEST(StatusKills, OneKillReactionPerEnemyHoweverManyHitsLand) {
  // `kills` holds only the two kill events, in the order they are raised; other events of the
  // attacks are filtered out below.
  struct Row {
    const char* what;
    bool summon;
    bool withItem;
    std::vector<ActionTrigger> kills;
  };
  const Row rows[] = {
      {"an item kill",
       false,
       true,
       {ActionTrigger::onKillEnemy, ActionTrigger::onKillNonSummonEnemy}},
      {"a summon gives no bonus", true, true, {ActionTrigger::onKillEnemy}},
      {"no item, no kill reaction", false, false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Bench b;
    Status* rat = b.Combatant("Rat", 3, 3, true);
    Status* hero = b.Combatant("Hero", 10, 10, false);
    b.Start();
    // The bench doesn't fill enemyScript itself; the status has it by the end of Start, so this
    // can't be read earlier.
    engine::Ref<Enemy> enemy = rat->enemyScript;
    ASSERT_TRUE(enemy);
    enemy->isSummon = r.summon;
    Item2* item = r.withItem ? MakeItem("Axe") : nullptr;
    // Two effects of one resolution: the first kills, the second lands on the dying enemy.
    rat->Attack(hero, -3, item);
    rat->Attack(hero, -2, item);
    EXPECT_EQ(rat->health, 0);
    EXPECT_TRUE(enemy->dead);

    std::vector<ActionTrigger> kills;
    for (const auto& c : b.flow->queuedConsiderations) {
      if (c.trigger != ActionTrigger::onKillEnemy &&
          c.trigger != ActionTrigger::onKillNonSummonEnemy)
        continue;
      kills.push_back(c.trigger);
      // A kill names the item used and the victim alone, unlike whenAttacked, which names both
      // sides.
      EXPECT_TRUE(c.item == engine::Ref<Item2>(item));
      ASSERT_TRUE(c.stats.has_value());
      EXPECT_EQ(*c.stats, std::vector<engine::Ref<Status>>{rat});
    }
    EXPECT_EQ(kills, r.kills);
    // The kill is raised before the health changes, the damage event after it, on every hit.
    int damaged = 0;
    // Each comparison adds 1 or 0. The second hit finds health already at 0 and still raises its
    // damage event, which makes 2.
    for (ActionTrigger t : b.Triggers()) damaged += t == ActionTrigger::onTakeDamage;
    EXPECT_EQ(damaged, 2);
  }
}

// Keeps the identifiers of the tutorial events it receives and leaves everything else to the null
// base class.
class Analysis final : public testing_support::NullAnalysis {
 public:
  std::vector<std::string> events;
  void TutorialEvent(const std::string& placeID) override { events.push_back(placeID); }
};

// Needs a PlayerStatTracking in the scene. A counter that was never recorded also reads 0, so an
// expected 0 means that nothing was counted.
int StatOf(const std::string& name) {
  for (const auto& stat : game::PlayerStatTracking::main()->stats)
    if (stat.name == name) return stat.value;
  return 0;
}

TEST(StatusKills, AnEnemyDiesOnceAndEveryChangeIsCounted) {
  Bench b;
  engine::ServiceCore core;
  // The service now belongs to `core`; this pointer is only for reading it while `core` lives.
  auto* analysis = core.Bind<game::IAnalysis>(std::make_unique<Analysis>());
  engine::GameObject::Create("Stats")->AddComponent<game::PlayerStatTracking>();
  Status* rat = b.Combatant("Rat", 4, 4, true);
  Status* hero = b.Combatant("Hero", 10, 10, false);
  b.Start();
  // Health goes 4, 1, 0, 0. The second hit kills, and the third raises neither the event nor the
  // defeat counter again. Damage dealt still sums the blows as given, -3 - 3 - 2 = -8, not the 4
  // health that were there.
  rat->ChangeHealth(-3, nullptr);
  rat->ChangeHealth(-3, nullptr);
  rat->ChangeHealth(-2, nullptr);
  EXPECT_EQ(analysis->events, std::vector<std::string>{"Defeat_Mouse"});
  EXPECT_EQ(StatOf("Enemies defeated"), 1);
  EXPECT_EQ(StatOf("Damage dealt"), -8);

  hero->ChangeHealth(-4, nullptr);
  hero->ChangeHealth(3, nullptr);
  // The gain is counted after rounding up, so 2.2 adds 3. Losses are summed as negative numbers,
  // gains as positive ones.
  hero->ChangeArmor(2.2f, Math::summative);
  hero->ChangeArmor(-1, Math::summative);
  EXPECT_EQ(StatOf("Player health lost"), -4);
  EXPECT_EQ(StatOf("Player health healed"), 3);
  EXPECT_EQ(StatOf("Player armor gained"), 3);
  EXPECT_EQ(StatOf("Player armor lost"), -1);
}

TEST(StatusKills, ThePlayersLossOfHealthVibratesThirtyMilliseconds) {
  Bench b;
  engine::ServiceCore core;
  game::Vibration::Device phone;
  phone.osDescription = "Android OS 13 / API-33";
  game::Vibration::UseDevice(&phone);
  auto* vibration = core.Bind<game::IVibration>(std::make_unique<game::VibrationManager>());
  // The service has to be ready at once, since nothing here waits for its start to finish.
  ASSERT_TRUE(vibration->Start().IsCompleted());
  Status* rat = b.Combatant("Rat", 4, 4, true);
  Status* hero = b.Combatant("Hero", 10, 10, false);
  b.Start();
  // Drops calls made before this point, so only the health changes below are judged.
  phone.calls.clear();
  rat->ChangeHealth(-1, nullptr);
  hero->ChangeHealth(2, nullptr);
  EXPECT_TRUE(phone.calls.empty()) << "an enemy's hurt and a heal do not vibrate";
  hero->ChangeHealth(-3, nullptr);
  EXPECT_EQ(phone.calls, std::vector<std::string>{"vibrate(createOneShot(30, -1))"});
  // The device is held through a pointer to the local `phone`, so it is handed back before that
  // object goes out of scope.
  game::Vibration::UseDevice(nullptr);
}

// Here an item takes the rat from 3 health to 0, which would otherwise be a kill. The `dead` flag
// decides, not the health.
TEST(StatusKills, AnEnemyAlreadyMarkedDeadRaisesNoKill) {
  Bench b;
  Status* rat = b.Combatant("Rat", 3, 3, true);
  b.Start();
  rat->enemyScript->dead = true;  // running away, or dying already
  rat->ChangeHealth(-5, MakeItem("Axe"));
  for (ActionTrigger t : b.Triggers()) EXPECT_NE(t, ActionTrigger::onKillEnemy);
}

TEST(StatusKills, ThePlayersDeathIsAnnouncedOnce) {
  Bench b;
  Status* hero = b.Combatant("Hero", 3, 3, false);
  b.Start();
  Item2* item = MakeItem("Trap");
  // Only this blow brings health to 0, so only it raises onDie, ahead of its own onTakeDamage. The
  // two later hits add one damage event each.
  hero->ChangeHealth(-3, item);
  hero->ChangeHealth(-1, nullptr);
  hero->ChangeHealth(-2, item);
  EXPECT_EQ(b.Triggers(),
            (std::vector<ActionTrigger>{ActionTrigger::onDie, ActionTrigger::onTakeDamage,
                                        ActionTrigger::onTakeDamage, ActionTrigger::onTakeDamage}));
  // The announcement carries the item of the fatal blow.
  EXPECT_TRUE(b.flow->queuedConsiderations.front().item == engine::Ref<Item2>(item));
  // Counts 3 + 1 + 2 = 6, the blows as given, although only 3 health were there to lose.
  EXPECT_EQ(b.flow->GetCombatStat(GameFlowManager::CombatStat::Type::damageTaken), 6);
  // A revived player can die again.
  hero->SetHealth(2);
  // Empties the queue so that a second onDie can be seen at its front.
  b.ClearTriggers();
  hero->ChangeHealth(-2, nullptr);
  EXPECT_EQ(b.Triggers().front(), ActionTrigger::onDie);
}

TEST(StatusKills, OnceTheRunIsLostThePlayerIsNotCountedAgain) {
  Bench b;
  auto* director = engine::GameObject::Create("Director")->AddComponent<game::GameManager>();
  engine::GameObject::Create("Stats")->AddComponent<game::PlayerStatTracking>();
  Status* hero = b.Combatant("Hero", 3, 3, false);
  b.Start();
  auto* figureAnim =
      hero->parent->transform()->Find("Body")->gameObject()->GetComponent<engine::Animator>();
  // Set after the first frames, so the hero was set up in a normal run and only the changes below
  // happen in a lost one.
  director->dead = true;
  hero->ChangeHealth(-3, MakeItem("Trap"));
  hero->ChangeHealth(2, nullptr);
  // Health falls from 3 to 0 here, yet no onDie is raised; the plain damage event is all that
  // remains.
  EXPECT_EQ(b.Triggers(), std::vector<ActionTrigger>{ActionTrigger::onTakeDamage});
  EXPECT_EQ(Playing(figureAnim), "Idle");
  EXPECT_EQ(StatOf("Player health lost"), 0);
  EXPECT_EQ(StatOf("Player health healed"), 0);
  // A combat figure that was never recorded reads -1, unlike StatOf above, which gives 0.
  EXPECT_EQ(b.flow->GetCombatStat(GameFlowManager::CombatStat::Type::damageTaken), -1);
}

TEST(StatusKills, ThePlayerFigurePlaysItsHurtClip) {
  Bench b;
  Status* hero = b.Combatant("Hero", 10, 10, false);
  b.Start();
  auto* figureAnim =
      hero->parent->transform()->Find("Body")->gameObject()->GetComponent<engine::Animator>();
  // No frame is stepped afterwards, so the clip has to start within the call.
  hero->ChangeHealth(-1, nullptr);
  EXPECT_EQ(Playing(figureAnim), "Player_Hurt");
}

// ---- Following the owner ----

TEST(StatusLife, FollowsItsOwnerAndGoesWithIt) {
  Bench b;
  Status* hero = b.Combatant("Hero", 10, 10, false);
  engine::GameObject* bg = engine::GameObject::Create("BgCanvas");
  // This child is there first, so index 0 below shows that the bar is put in front of it and not
  // appended.
  engine::GameObject::Create("Other", bg->transform());
  hero->transform()->SetPosition({0, 0, 4});
  hero->transform()->SetLocalScale({2, 2, 1});
  b.Start();
  EXPECT_EQ(hero->transform()->parent(), bg->transform());
  EXPECT_EQ(hero->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(hero->transform()->localScale(), (engine::Vec3{1, 1, 1}));

  hero->parent->transform()->SetPosition({3, -1, 0});
  b.engine.Step(1);
  // Straight above the figure: x is 3, y is -1 + 3.5 = 2.5. The bar keeps its own depth of 4 and
  // does not take the figure's 0.
  EXPECT_EQ(hero->transform()->position(), (engine::Vec3{3, 2.5f, 4}));

  engine::Ref<Status> ref = hero;
  // The bar now hangs under BgCanvas, not under the figure, so it doesn't vanish as a child would;
  // the status has to notice the loss and go too.
  engine::Destroy(hero->parent.Get());
  b.engine.Step(2);
  EXPECT_FALSE(ref);
}

// Without a background canvas a bar keeps to the object it was made under (its figure, as an
// enemy's status is), 2.5 above it, wherever the figure stands.
TEST(StatusLife, WithoutABackgroundCanvasTheBarStaysAboveItsFigure) {
  Bench b;
  Status* foe = b.Combatant("Foe", 10, 10, true);
  foe->transform()->SetParent(foe->parent->transform(), false);
  // The sideways 0.3 is there to be overruled: the bar ends at the figure's x of -4, not at -3.7.
  foe->transform()->SetLocalPosition({0.3f, 0, 2});
  foe->parent->transform()->SetPosition({-4, -6, 0});
  b.Start();
  b.engine.Step(1);
  // It stays a child of its figure, and its height is -6 + 2.5 = -3.5, one unit lower than the 3.5
  // used under a background canvas.
  EXPECT_EQ(foe->transform()->parent(), foe->parent->transform());
  EXPECT_EQ(foe->transform()->position().x, -4);
  EXPECT_EQ(foe->transform()->position().y, -3.5f);
}

}  // namespace
