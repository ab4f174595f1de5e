// Applying one effect total to its targets, and the item visuals it and the refusals call: the
// use animation, the shake and the charge pips.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ITalent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "items/ManaStone.h"
#include "items/StatusEffect.h"
#include "tests/support/CombatWorld.h"

namespace {

using combat_test::CombatWorld;
using combat_test::MakeTotal;
using combat_test::MakeTrigger;
using engine::Ref;
using game::Enemy;
using game::Item2;
using game::ItemMovement;
using game::Status;
using game::StatusEffect;
using ActionTrigger = Item2::Trigger::ActionTrigger;
using EffectType = Item2::Effect::Type;
using Target = Item2::Effect::Target;
using Math = Item2::Effect::MathematicalType;
using StatsType = game::cfg::Game::StatsType;
using Badge = StatusEffect::Type;
using StatusList = std::optional<std::vector<Ref<Status>>>;

// Adds a flat bonus per stat kind to the base value.
class FakeTalent : public game::ITalent {
 public:
  std::map<StatsType, int> bonus;
  // Rounds the base half to even and adds the bonus: a base of 3 with a bonus of 2 gives 5. A kind
  // that was never set reads as 0, because the map creates the missing entry.
  int GetTalentValue(StatsType type, float base) override {
    return engine::RoundToEven(base) + bonus[type];
  }
};

// A controller whose idle state is left for the item animations by name.
std::shared_ptr<engine::AnimatorController> ItemController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorController::Layer layer;
  // Idle comes first and is the state an untouched animator is in, so a test can tell that no
  // animation was started.
  for (const char* name : {"idle", "itemUsed", "itemShake"}) {
    engine::AnimatorController::State state;
    state.name = name;
    state.length = 1;
    layer.states.push_back(state);
  }
  controller->layers.push_back(layer);
  return controller;
}

/// A battle scene whose combat flow is held inside a resolution, so that every event the
/// statuses raise waits in its queue in the order raised; a player, and one item with its
/// hidden preview copy and an animator.
class EffectApply : public ::testing::Test {
 protected:
  CombatWorld world;
  // Stays empty until Talents() is called, so the other tests run without a talent service.
  // Declared after the world and therefore destroyed before it.
  std::unique_ptr<engine::ServiceCore> core;
  Status* player = nullptr;
  Item2* item = nullptr;
  engine::GameObject* preview = nullptr;
  // One list for all applications in a test, as the combat flow shares it over a resolution. It
  // collects, so an enemy struck by several effects would show up more than once if repeats were
  // not left out.
  Item2::EnemiesHit hits = std::make_shared<std::vector<Ref<Enemy>>>();

  // Builds by hand what the use animation and the shake work on: a preview child with its
  // renderer, and an animator on the item itself.
  EffectApply() {
    world.flow->isCheckingEffects = true;
    player = world.AddPlayer(20);
    item = world.AddItem("Sword", {0, 0});
    ItemMovement* handle = item->itemMovement.Get();
    preview = engine::GameObject::Create("MousePreview", item->transform());
    handle->mousePreview = preview->transform();
    handle->mousePreviewRenderer = preview->AddComponent<engine::SpriteRenderer>();
    // Any colour but white, so that a test can see the animation change it.
    handle->mousePreviewRenderer->color = {0.2f, 0.2f, 0.2f, 1};
    // Hidden at the start, which makes the preview's active flag the sign that the use animation
    // is playing.
    preview->SetActive(false);
    auto* animator = item->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(ItemController());
    handle->animator = animator;
  }

  // From this call on the talent service answers. The pointer returned stays valid as long as the
  // core does, and bonuses may be changed between applications.
  FakeTalent* Talents() {
    core = std::make_unique<engine::ServiceCore>();
    return core->Bind<game::ITalent>(std::make_unique<FakeTalent>());
  }

  Enemy* AddEnemy(const std::string& name, float x, int health = 30) {
    Enemy* enemy = world.AddEnemy(name, x, health);
    // Set by hand, since an enemy that cannot be targeted is passed over by every effect aimed at
    // enemies.
    enemy->isTargetable = true;
    return enemy;
  }
  // The latest enemy made here becomes the target, so a test that calls it in a loop always
  // strikes a new one.
  Enemy* AddTargetedEnemy(int health = 30) {
    Enemy* enemy = AddEnemy("Target", 2, health);
    world.director->targetedEnemy = enemy;
    return enemy;
  }

  /// Runs every first frame of the scene made so far.
  void Settle() { world.engine.Step(1); }

  // The trigger matters for the closing animation only: constant skips it. Value, target and kind
  // of arithmetic decide what is applied.
  static std::shared_ptr<Item2::EffectTotal> Total(EffectType type, float value, Target target,
                                                   Math math = Math::summative,
                                                   ActionTrigger trigger = ActionTrigger::onUse) {
    auto total =
        MakeTotal(MakeTrigger(trigger, {Item2::Area::self}, {Item2::ItemType::Any}), value);
    total->effect->type = type;
    total->effect->target = target;
    total->effect->mathematicalType = math;
    return total;
  }

  /// Starts the application as the combat flow does; what it changes is changed on return, and
  /// the routine is still running while it waits for the use animation.
  engine::RoutineHandle Apply(std::shared_ptr<Item2::EffectTotal> total,
                              StatusList statuses = std::nullopt) {
    // The routine runs up to its first wait within this call, so tests read the results without
    // stepping. No statuses at all is a different case from a list of statuses, which the reactive
    // target reads.
    return world.flow->StartRoutine(item->ApplyEffect(std::move(total), hits, std::move(statuses)));
  }

  /// The attacked statuses, in the order of their queued whenAttacked events.
  std::vector<Status*> Attacked() const {
    // The attacked status is the first one listed with the event. Events without statuses are
    // skipped.
    std::vector<Status*> out;
    for (const auto& c : world.flow->queuedConsiderations)
      if (c.trigger == ActionTrigger::whenAttacked && c.stats && !c.stats->empty())
        out.push_back((*c.stats)[0].Get());
    return out;
  }

  std::vector<Enemy*> Hits() const {
    std::vector<Enemy*> out;
    for (const auto& e : *hits) out.push_back(e.Get());
    return out;
  }
};

// ---- Damage ----

TEST_F(EffectApply, DamageRoundsHalfEvenAtEnemiesAndUpOtherwise) {
  // Aimed at one or all enemies, 4.5 becomes 4 and 5.5 becomes 6. For the other targets the value
  // is rounded up, so everyone takes 5 from 4.5, the enemy included. An unspecified target means
  // the player.
  struct Case {
    Target target;
    float value;
    int enemyLoss, playerLoss;
  };
  const std::vector<Case> cases = {
      {Target::enemy, 5.5f, 6, 0},       {Target::enemy, 4.5f, 4, 0},
      {Target::allEnemies, 4.5f, 4, 0},  {Target::player, 4.5f, 0, 5},
      {Target::unspecified, 4.2f, 0, 5}, {Target::everyone, 4.5f, 5, 5},
  };
  Enemy* enemy = AddTargetedEnemy();
  Settle();
  // Losses add up over the cases, 19 for the enemy and 15 for the player, and stay below their 30
  // and 20 health, so no blow is cut short by a death.
  for (const Case& c : cases) {
    const int enemyBefore = enemy->stats->health, playerBefore = player->health;
    Apply(Total(EffectType::Damage, c.value, c.target));
    EXPECT_EQ(enemyBefore - enemy->stats->health, c.enemyLoss)
        << static_cast<int>(c.target) << " " << c.value;
    EXPECT_EQ(playerBefore - player->health, c.playerLoss)
        << static_cast<int>(c.target) << " " << c.value;
  }
}

// 4 + 3 = 7 when the target is an enemy or all enemies. With everyone as the target even the enemy
// loses just 4, so it is the kind of target that brings in the bonus and not who is struck.
TEST_F(EffectApply, AttackTalentAddsOnlyAgainstTargetedOrAllEnemies) {
  Talents()->bonus[StatsType::Attack] = 3;
  Enemy* enemy = AddTargetedEnemy();
  Settle();
  struct Case {
    Target target;
    int enemyLoss, playerLoss;
  };
  const std::vector<Case> cases = {{Target::enemy, 7, 0},
                                   {Target::allEnemies, 7, 0},
                                   {Target::everyone, 4, 4},
                                   {Target::player, 0, 4}};
  for (const Case& c : cases) {
    const int enemyBefore = enemy->stats->health, playerBefore = player->health;
    Apply(Total(EffectType::Damage, 4, c.target));
    EXPECT_EQ(enemyBefore - enemy->stats->health, c.enemyLoss) << static_cast<int>(c.target);
    EXPECT_EQ(playerBefore - player->health, c.playerLoss) << static_cast<int>(c.target);
  }
}

TEST_F(EffectApply, DoubleDamageChanceStrikesTwiceOrOnce) {
  FakeTalent* talents = Talents();
  Enemy* enemy = AddTargetedEnemy();
  Settle();
  // Chances of 100 and 0 make the outcome certain, so the test does not depend on a random draw.
  for (int chance : {100, 0}) {
    talents->bonus[StatsType::DoubleDamage] = chance;
    const int before = enemy->stats->health;
    // Attacked() reads the whole queue, so blows of the previous pass must be gone before the new
    // ones are counted.
    world.flow->queuedConsiderations.clear();
    Apply(Total(EffectType::Damage, 3, Target::enemy));
    // The second strike is a full one of its own, 3 + 3, with its own whenAttacked event.
    EXPECT_EQ(before - enemy->stats->health, chance == 100 ? 6 : 3) << chance;
    EXPECT_EQ(Attacked().size(), chance == 100 ? 2u : 1u) << chance;
  }
}

// The queued events show the order of the blows: enemies as they were added, then the player. A
// dead or untargetable enemy is passed over without loss, and the player is never entered among
// the enemies hit.
TEST_F(EffectApply, EveryoneHitsEachLivingTargetableEnemyThenThePlayer) {
  Enemy* left = AddEnemy("Left", 1);
  Enemy* dead = AddEnemy("Dead", 2);
  Enemy* hidden = AddEnemy("Hidden", 3);
  Enemy* right = AddEnemy("Right", 4);
  Settle();
  // Changed after the first frame, so the scene has started with all four enemies alive and
  // targetable.
  dead->dead = true;
  hidden->isTargetable = false;
  Apply(Total(EffectType::Damage, 2, Target::everyone));
  EXPECT_EQ(Attacked(), (std::vector<Status*>{left->stats.Get(), right->stats.Get(), player}));
  EXPECT_EQ(left->stats->health, 28);
  EXPECT_EQ(dead->stats->health, 30);
  EXPECT_EQ(hidden->stats->health, 30);
  EXPECT_EQ(player->health, 18);
  EXPECT_EQ(Hits(), (std::vector<Enemy*>{left, right}));
}

// Without a valid target the routine ends inside Apply() and never reaches the use animation, so
// the item does not look as if it had been used for nothing.
TEST_F(EffectApply, MissingDeadOrUntargetableTargetAppliesNothingAndDoesNotAnimate) {
  Enemy* enemy = AddEnemy("Target", 2);
  Settle();
  struct Case {
    const char* name;
    bool targeted, dead, targetable;
  };
  const std::vector<Case> cases = {
      {"no target", false, false, true},
      {"dead", true, true, true},
      {"not targetable", true, false, false},
  };
  for (const Case& c : cases) {
    // Each case sets all three conditions anew, so none carries over from the one before.
    world.director->targetedEnemy = c.targeted ? enemy : nullptr;
    enemy->dead = c.dead;
    enemy->isTargetable = c.targetable;
    engine::RoutineHandle run = Apply(Total(EffectType::Damage, 5, Target::enemy));
    EXPECT_FALSE(engine::Scheduler::IsRunning(run)) << c.name;
    EXPECT_FALSE(preview->activeSelf()) << c.name;
    EXPECT_EQ(enemy->stats->health, 30) << c.name;
    EXPECT_TRUE(hits->empty()) << c.name;
  }
}

TEST_F(EffectApply, EnemiesHitListsEachEnemyOnceForDamageAndVampireOnly) {
  Enemy* target = AddTargetedEnemy();
  Enemy* other = AddEnemy("Other", 4);
  Settle();
  // Effects that are no attack reach the enemies but leave the list empty.
  Apply(Total(EffectType::Block, 2, Target::allEnemies));
  Apply(Total(EffectType::Poison, 2, Target::enemy));
  EXPECT_TRUE(hits->empty());
  Apply(Total(EffectType::Damage, 1, Target::enemy));
  Apply(Total(EffectType::Vampire, 1, Target::allEnemies));
  Apply(Total(EffectType::Damage, 1, Target::everyone));
  // The target is struck by three effects and the other enemy by two, yet each is listed once, in
  // the order of the first blow.
  EXPECT_EQ(Hits(), (std::vector<Enemy*>{target, other}));
}

TEST_F(EffectApply, VampireHealsThePlayerByWhatPassesTheArmourAndUnmarkedItemsMeetSpikes) {
  Enemy* enemy = AddTargetedEnemy();
  Settle();
  // Below the full 20, so there is room for the drain to show.
  player->health = 10;
  enemy->stats->armor = 1;
  // Spikes answer the attacker: two stacks cost the player 2 health. The item carries no
  // projectile mark, so the answer reaches it.
  enemy->stats->AddStatusEffect(Badge::spikes, 2, Math::summative);
  Apply(Total(EffectType::Vampire, 3.2f, Target::enemy));
  EXPECT_EQ(enemy->stats->health, 27);  // -4 (rounded up), 1 of it on the armour
  EXPECT_EQ(enemy->stats->armor, 0);
  EXPECT_EQ(player->health, 11);  // +3 drained, -2 from the spikes
  EXPECT_EQ(Hits(), (std::vector<Enemy*>{enemy}));
}

// The setup differs from the previous test in the projectile mark and the missing armour. The full
// 3 is drained, 10 + 3 = 13, and the spikes take nothing back.
TEST_F(EffectApply, VampireFromAProjectileIsNotAnsweredBySpikes) {
  Enemy* enemy = AddTargetedEnemy();
  auto mark = std::make_shared<Item2::ItemStatusEffect>();
  // The mark is an active status effect on the item, not a property of the damage.
  mark->type = Item2::ItemStatusEffect::Type::projectile;
  item->activeItemStatusEffects.push_back(mark);
  Settle();
  player->health = 10;
  enemy->stats->AddStatusEffect(Badge::spikes, 2, Math::summative);
  Apply(Total(EffectType::Vampire, 3, Target::enemy));
  EXPECT_EQ(enemy->stats->health, 27);
  EXPECT_EQ(player->health, 13);  // the drain, and no spikes
}

// ---- The other kinds ----

// Mana goes to the stones connected to the item, rounded up, once per target status.
TEST_F(EffectApply, ManaFillsTheConnectedStones) {
  // Item and stone need cells to lie on, as the stone is reached through the pack: they occupy
  // neighbouring cells, (0, 0) and (1, 0).
  world.AddGrid(3, 1);
  CombatWorld::Collide(item);
  Item2* stoneItem =
      CombatWorld::Collide(world.AddItem("Stone", {1, 0}, {}, {Item2::ItemType::ManaStone}));
  auto* stone = stoneItem->gameObject()->AddComponent<game::ManaStone>();
  world.flow->manaFlowPrefab = nullptr;
  Settle();  // the stone starts full
  // Emptied after the first frame, which would otherwise fill it again. The maximum of 5 leaves
  // room for the whole amount.
  stone->currentPower = 0;
  stone->maxPower = 5;
  Apply(Total(EffectType::Mana, 1.2f, Target::player));
  // 1.2 is rounded up to 2.
  EXPECT_EQ(stone->currentPower, 2);
}

// Multiplicative adds the armour held times the value: 4 + 4 x 1 = 8. Summative adds the value
// rounded up: 8 + 3 = 11.
TEST_F(EffectApply, BlockChangesArmourSummativelyOrMultiplicatively) {
  Settle();
  player->armor = 4;
  Apply(Total(EffectType::Block, 1, Target::player, Math::multiplicative));
  EXPECT_EQ(player->armor, 8);
  Apply(Total(EffectType::Block, 2.5f, Target::player));
  EXPECT_EQ(player->armor, 11);
}

TEST_F(EffectApply, HealingTakesTheRecoveryTalentOrRoundsHalfEvenWithout) {
  Settle();
  // Low enough that neither healing reaches the maximum, which would hide the amount.
  player->health = 10;
  Apply(Total(EffectType::HP, 2.5f, Target::player));
  // Without a talent service 2.5 is rounded half to even, giving 2.
  EXPECT_EQ(player->health, 12);
  // Bound only now, because the first healing has to run without the service. From here on 3
  // becomes 3 + 2 = 5.
  Talents()->bonus[StatsType::HPRecovery] = 2;
  Apply(Total(EffectType::HP, 3, Target::player));
  EXPECT_EQ(player->health, 17);
}

// These kinds change the player figure, not the statuses they are aimed at, but they do so once
// for each status. Aiming at everyone therefore multiplies the gain by the number of living,
// targetable enemies plus the player.
TEST_F(EffectApply, PlayerKindsActOncePerTargetStatus) {
  AddEnemy("Left", 1);
  AddEnemy("Right", 3);
  Settle();
  auto* figure = engine::World::FindObjectOfType<game::Player>();
  ASSERT_NE(figure, nullptr);
  // A known start. The figure is fetched only after the first frame has run.
  figure->AP = 3;
  Apply(Total(EffectType::AP, 1.2f, Target::player));
  EXPECT_EQ(figure->AP, 5);  // rounded up
  Apply(Total(EffectType::AP, 1, Target::everyone));
  EXPECT_EQ(figure->AP, 8);  // two enemies and the player

  // Luck is not rounded. It counts double for uncommon, once for rare and half for legendary
  // finds: 3, 1.5 and 0.75 from 1.5.
  Apply(Total(EffectType::Luck, 1.5f, Target::player));
  EXPECT_FLOAT_EQ(figure->uncommonLuck, 3);
  EXPECT_FLOAT_EQ(figure->rareLuck, 1.5f);
  EXPECT_FLOAT_EQ(figure->legendaryLuck, 0.75f);
}

// 20 + 3 = 23, since 2.2 is rounded up. The health itself does not follow the new maximum.
TEST_F(EffectApply, MaxHealthGrowsByTheValueRoundedUp) {
  Settle();
  player->SetMaxHP(20);
  player->health = 20;
  Apply(Total(EffectType::MaxHP, 2.2f, Target::player));
  EXPECT_EQ(player->maxHealth, 23);
  EXPECT_EQ(player->health, 20);
}

// Burn gives the fire badge; the other kinds give the badge of their own name. The second
// application adds to the stacks of the first: 2 + 2 x 3 = 8.
TEST_F(EffectApply, StatusKindsGiveTheirBadge) {
  struct Case {
    EffectType kind;
    Badge badge;
  };
  const std::vector<Case> cases = {
      {EffectType::Poison, Badge::poison}, {EffectType::Regen, Badge::regen},
      {EffectType::Spikes, Badge::spikes}, {EffectType::Haste, Badge::haste},
      {EffectType::Slow, Badge::slow},     {EffectType::Rage, Badge::rage},
      {EffectType::Weak, Badge::weak},     {EffectType::Dodge, Badge::dodge},
      {EffectType::Burn, Badge::fire},
  };
  for (const Case& c : cases) {
    // A new target in each pass, so exactly one badge is expected and no stacks of another kind
    // can mix in.
    Enemy* enemy = AddTargetedEnemy();
    Settle();
    Apply(Total(c.kind, 2, Target::enemy));
    std::vector<Ref<StatusEffect>> badges = enemy->stats->Badges();
    ASSERT_EQ(badges.size(), 1u) << static_cast<int>(c.kind);
    EXPECT_EQ(badges[0]->type, c.badge) << static_cast<int>(c.kind);
    EXPECT_EQ(badges[0]->value, 2) << static_cast<int>(c.kind);
    // Multiplicative: the stacks held, times 3, are added.
    Apply(Total(c.kind, 3, Target::enemy, Math::multiplicative));
    EXPECT_EQ(enemy->stats->GetStatusEffectValue(c.badge), 8) << static_cast<int>(c.kind);
  }
}

// Gives freeze and tough hide too, although the effect kind for tough hide does nothing when
// applied by itself. The order is part of the result, because the badges appear in a row.
TEST_F(EffectApply, AllStatusEffectsGivesEveryKindInOrder) {
  Settle();
  Apply(Total(EffectType::AllStatusEffects, 1, Target::player));
  std::vector<Badge> row;
  for (const auto& badge : player->Badges()) {
    row.push_back(badge->type);
    EXPECT_EQ(badge->value, 1);
  }
  // Poison first and tough hide last; the status itself moves regeneration to the front.
  EXPECT_EQ(row, (std::vector<Badge>{Badge::regen, Badge::poison, Badge::spikes, Badge::rage,
                                     Badge::weak, Badge::haste, Badge::slow, Badge::freeze,
                                     Badge::fire, Badge::dodge, Badge::toughHide}));
}

// These kinds may reach this routine, but it must not act on them. They are aimed at everyone, so
// that a change to either side would show, and the player is kept below full health so that
// healing would show as well.
TEST_F(EffectApply, KindsCarriedOutElsewhereChangeNothing) {
  Enemy* enemy = AddTargetedEnemy();
  Settle();
  player->health = 10;
  for (EffectType kind :
       {EffectType::ToughHide, EffectType::xxxOLD2xxx, EffectType::resetUses, EffectType::Destroy,
        EffectType::ModifierMultiplier, EffectType::ItemStatusEffect, EffectType::AddCharge,
        EffectType::AddDamageToScratch, EffectType::DrawToteCarvings, EffectType::xxxOldxxx,
        EffectType::ChangeCostOfReorganize}) {
    Apply(Total(kind, 2, Target::everyone));
    EXPECT_EQ(enemy->stats->health, 30) << static_cast<int>(kind);
    EXPECT_TRUE(enemy->stats->Badges().empty()) << static_cast<int>(kind);
    EXPECT_EQ(player->health, 10) << static_cast<int>(kind);
    EXPECT_EQ(player->armor, 0) << static_cast<int>(kind);
    EXPECT_TRUE(player->Badges().empty()) << static_cast<int>(kind);
  }
}

// The target is taken from the statuses that came with the event, not from the targeted enemy. The
// player, an empty reference and a status without a parent are passed over, and an enemy that is
// not in the list is left alone.
TEST_F(EffectApply, ReactiveEnemyActsOnlyOnTheEventsEnemyStatuses) {
  Enemy* first = AddEnemy("First", 1);
  Enemy* second = AddEnemy("Second", 3);
  Enemy* bystander = AddEnemy("Bystander", 5);
  Settle();
  Status* ownerless = world.AddStatus(engine::GameObject::Create("Figure"), 10);
  // A status that belongs to neither an enemy nor the player.
  ownerless->parent = nullptr;
  Apply(Total(EffectType::Poison, 2, Target::reactiveEnemy),
        std::vector<Ref<Status>>{player, second->stats, nullptr, ownerless, first->stats});
  // The value read for a status that holds no such badge.
  EXPECT_EQ(player->GetStatusEffectValue(Badge::poison), -999);
  EXPECT_EQ(first->stats->GetStatusEffectValue(Badge::poison), 2);
  EXPECT_EQ(second->stats->GetStatusEffectValue(Badge::poison), 2);
  EXPECT_EQ(bystander->stats->GetStatusEffectValue(Badge::poison), -999);

  // No statuses with the event: nothing to act on, yet the item still shows its use.
  engine::RoutineHandle run = Apply(Total(EffectType::Poison, 2, Target::reactiveEnemy));
  EXPECT_TRUE(engine::Scheduler::IsRunning(run));
  EXPECT_EQ(bystander->stats->GetStatusEffectValue(Badge::poison), -999);
}

// ---- Closing animation ----

TEST_F(EffectApply, OnlyConstantEffectsAndInactiveItemsSkipTheUseAnimation) {
  Settle();
  struct Case {
    ActionTrigger trigger;
    bool active, animates;
  };
  const std::vector<Case> cases = {{ActionTrigger::constant, true, false},
                                   {ActionTrigger::onUse, true, true},
                                   {ActionTrigger::constantEarly, true, true},
                                   {ActionTrigger::onUse, false, false}};
  for (const Case& c : cases) {
    item->gameObject()->SetActive(c.active);
    // Block adds to the armour held, so it is cleared to make each pass end at 2.
    player->armor = 0;
    engine::RoutineHandle run =
        Apply(Total(EffectType::Block, 2, Target::player, Math::summative, c.trigger));
    EXPECT_EQ(player->armor, 2) << static_cast<int>(c.trigger);  // applied either way
    EXPECT_EQ(engine::Scheduler::IsRunning(run), c.animates) << static_cast<int>(c.trigger);
    EXPECT_EQ(preview->activeSelf(), c.animates) << static_cast<int>(c.trigger);
    // Lets a running animation finish before the next pass, which would otherwise find the preview
    // already showing.
    EXPECT_TRUE(world.StepUntil([&] { return !engine::Scheduler::IsRunning(run); }, 1));
    EXPECT_FALSE(preview->activeSelf());
  }
}

// ---- Item visuals ----

TEST_F(EffectApply, UseAnimationShowsTheWhitePreviewForAThirdOfASecond) {
  Settle();
  ItemMovement* handle = item->itemMovement.Get();
  // Moved away on purpose: the animation has to put the preview back over the item, one unit in
  // front on z.
  preview->transform()->SetLocalPosition({0.4f, 0.3f, 2});
  // The preview, its colour and the animator state are all set before the routine first waits, so
  // they can be checked without a step.
  engine::RoutineHandle run = item->StartRoutine(handle->PlayAnimation());
  EXPECT_TRUE(preview->activeSelf());
  EXPECT_EQ(preview->transform()->localPosition(), (engine::Vec3{0, 0, -1}));
  EXPECT_EQ(handle->mousePreviewRenderer->color, engine::Color::White());
  EXPECT_TRUE(handle->animator->enabled());
  EXPECT_TRUE(handle->animator->CurrentStateInfo(0).IsName("itemUsed"));
  // A step is 0.02 s. After 15 steps the third of a second is not over; three more bring it to
  // 0.36 s, and the preview is hidden again.
  world.engine.Step(15);  // 0.3 s
  EXPECT_TRUE(preview->activeSelf());
  world.engine.Step(3);
  EXPECT_FALSE(preview->activeSelf());
  EXPECT_FALSE(engine::Scheduler::IsRunning(run));
}

// The drag uses the same preview, so the animation must leave it alone: it ends at once and does
// not touch the animator either.
TEST_F(EffectApply, UseAnimationDoesNothingWhileDragged) {
  Settle();
  ItemMovement* handle = item->itemMovement.Get();
  handle->isDragging = true;
  engine::RoutineHandle run = item->StartRoutine(handle->PlayAnimation());
  EXPECT_FALSE(engine::Scheduler::IsRunning(run));
  EXPECT_FALSE(preview->activeSelf());
  EXPECT_TRUE(handle->animator->CurrentStateInfo(0).IsName("idle"));
}

// The routine runs on the combat flow and not on the item, so it is still alive when the item is
// gone. After its wait it has to find that out and end without touching the destroyed preview.
TEST_F(EffectApply, UseAnimationSurvivesTheItemsDestruction) {
  Settle();
  engine::RoutineHandle run = world.flow->StartRoutine(item->itemMovement->PlayAnimation());
  engine::Destroy(item->gameObject());
  EXPECT_TRUE(world.StepUntil([&] { return !engine::Scheduler::IsRunning(run); }, 1));
}

// A disabled animator is switched on before the state is played. Unlike the use animation, the
// shake moves the item itself, so the preview stays hidden.
TEST_F(EffectApply, ShakePlaysOnlyWithAnAnimatorAndLeavesThePreview) {
  Settle();
  ItemMovement* handle = item->itemMovement.Get();
  handle->animator->SetEnabled(false);
  item->StartRoutine(handle->Shake());
  EXPECT_TRUE(handle->animator->enabled());
  EXPECT_TRUE(handle->animator->CurrentStateInfo(0).IsName("itemShake"));
  EXPECT_FALSE(preview->activeSelf());

  // Without an animator the shake ends within the call.
  handle->animator = nullptr;
  engine::RoutineHandle run = item->StartRoutine(handle->Shake());
  EXPECT_FALSE(engine::Scheduler::IsRunning(run));
}

TEST_F(EffectApply, ChargePipsFillFromTheFirst) {
  ItemMovement* handle = item->itemMovement.Get();
  auto empty = std::make_shared<engine::Sprite>();
  auto full = std::make_shared<engine::Sprite>();
  // Index 0 is the empty pip and index 1 the full one.
  handle->chargesSprites = {empty, full};
  engine::GameObject* parent = engine::GameObject::Create("Charges", item->transform());
  handle->chargesParent = parent->transform();
  // The pips are filled in the order in which they were added to the parent.
  std::vector<engine::SpriteRenderer*> pips;
  for (int i = 0; i < 3; ++i)
    pips.push_back(engine::GameObject::Create("Pip", parent->transform())
                       ->AddComponent<engine::SpriteRenderer>());
  struct Case {
    int amount, fullPips;
  };
  // The amount is held to the number of pips: 5 fills all three and -1 none. Going from 5 down to
  // 1 shows that pips are emptied again and not only filled, as the same three are used
  // throughout.
  for (const Case& c : std::vector<Case>{{0, 0}, {2, 2}, {5, 3}, {1, 1}, {-1, 0}}) {
    handle->SetCharges(c.amount);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(pips[i]->sprite, i < c.fullPips ? full : empty) << c.amount << " pip " << i;
  }
}

}  // namespace
