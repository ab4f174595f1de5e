// Modifiers in effect resolution: attachment and the stackable rule, the instant kinds acting on
// their targets without attaching, activation loops held to one activation per modifier and
// owner, add-modifiers handed over, and what ends when a length runs out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backpack/EnergyBall.h"
#include "backpack/EnergyEmitter.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "items/ManaStone.h"
#include "items/StackableItem.h"
#include "items/StatusEffect.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using EffectType = Item2::Effect::Type;
using Length = Item2::Modifier::Length;
using Mark = Item2::ItemStatusEffect;
using Uses = Item2::LimitedUses::Type;

// The value defaults to 1 for the kinds whose tests do not depend on an amount, such as Activate,
// Destroy and the resets.
std::shared_ptr<Item2::Effect> MakeEffect(EffectType type, float value = 1) {
  auto e = std::make_shared<Item2::Effect>();
  e->type = type;
  e->value = value;
  return e;
}

// A modifier fired by the owner's own use that changes the weapons next to it.
std::shared_ptr<Item2::Modifier> MakeModifier(std::vector<std::shared_ptr<Item2::Effect>> effects,
                                              bool stackable = false,
                                              std::vector<ItemType> types = {ItemType::Weapon}) {
  auto m = std::make_shared<Item2::Modifier>();
  // The name matters in one test, where it has to come back as the source of a mark the modifier
  // gave.
  m->name = "Whetstone";
  m->trigger = MakeTrigger(ActionTrigger::onUse, {Area::self}, {ItemType::Any});
  for (auto& e : effects) m->effects->push_back(std::move(e));
  *m->typesToModify = std::move(types);
  *m->areasToModify = {Area::adjacent};
  // No test that uses this helper starts a turn, so a modifier that attaches stays on and can be
  // counted.
  m->length = Length::forTurn;
  m->stackable = stackable;
  return m;
}

// For marks that last turns or combats, num is what is left; RemoveModifiers adds its value to it.
std::shared_ptr<Mark> MakeMark(Mark::Type type, Mark::Length length, int num) {
  auto mark = std::make_shared<Mark>();
  mark->type = type;
  mark->length = length;
  mark->num = num;
  return mark;
}

// On a 3 x 2 grid, an owner at (1, 0) between a weapon at (0, 0) and a shield at (2, 0), all
// with colliders.
struct Bench : CombatWorld {
  // The weapon and the shield both touch the owner, so in these tests only the type decides which
  // of them is a target. The owner is an accessory, which the default weapon filter does not
  // accept.
  Item2* owner = Collide(AddItem("Owner", {1, 0}, {}, {ItemType::Accessory}));
  Item2* weapon = Collide(AddItem("Weapon", {0, 0}, {}, {ItemType::Weapon}));
  Item2* shield = Collide(AddItem("Shield", {2, 0}, {}, {ItemType::Shield}));

  Bench() {
    // The second row leaves (1, 1) free for a test that needs another neighbour of the owner.
    AddGrid(3, 2);
    engine.Step(1);
  }

  // Raises the event directly, without costs, phases or animation, and steps until the queue is
  // empty. A failed ASSERT in here leaves only this helper, so the test's own checks still run
  // afterwards.
  void Use(Item2* item) {
    flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, item);
    ASSERT_TRUE(StepUntil([&] { return !flow->isCheckingEffects; }));
  }
};

TEST(ApplyModifier, AttachesOncePerRecordUnlessStackable) {
  for (bool stackable : {false, true}) {
    Bench b;
    auto whetstone = MakeModifier({MakeEffect(EffectType::Damage, 2)}, stackable);
    b.owner->modifiers.push_back(whetstone);
    b.Use(b.owner);
    b.Use(b.owner);
    // Two uses of one record: the second is dropped as a duplicate unless the modifier is
    // stackable, in which case the same pointer is listed twice.
    const size_t expected = stackable ? 2 : 1;
    ASSERT_EQ(b.weapon->appliedModifiers.size(), expected) << stackable;
    for (const auto& m : b.weapon->appliedModifiers) EXPECT_EQ(m, whetstone);
    // The shield is not a weapon, and the owner is not in its own area.
    EXPECT_TRUE(b.shield->appliedModifiers.empty());
    EXPECT_TRUE(b.owner->appliedModifiers.empty());
  }
}

// Identity, not equal contents: an equal copy of the record attaches beside it.
TEST(ApplyModifier, AnEqualCopyIsAnotherRecord) {
  Bench b;
  auto whetstone = MakeModifier({MakeEffect(EffectType::Damage, 2)});
  // Neither record is stackable, so two entries after a single use mean the duplicate check
  // compares pointers.
  b.owner->modifiers = {whetstone, std::make_shared<Item2::Modifier>(*whetstone)};
  b.Use(b.owner);
  EXPECT_EQ(b.weapon->appliedModifiers.size(), 2u);
}

TEST(ApplyModifier, AnInstantKindActsAndKeepsTheModifierOff) {
  Bench b;
  // Starting from zero charges, the final number is exactly the amount added.
  b.weapon->charges = 5;
  b.weapon->currentCharges = 0;
  // Damage on its own would attach, as the first test shows. One instant effect beside it is
  // enough to keep the whole modifier off the target.
  b.owner->modifiers.push_back(
      MakeModifier({MakeEffect(EffectType::Damage, 3), MakeEffect(EffectType::AddCharge, 2.5f)}));
  b.Use(b.owner);
  EXPECT_EQ(b.weapon->currentCharges, 2);  // 2.5 rounds half to even
  EXPECT_TRUE(b.weapon->appliedModifiers.empty());
}

// A stack grows on the target that has one; the owner's stone grows once for every target found.
TEST(ApplyModifier, StacksGrowOnTheirTargetsAndTheOwnersStoneOncePerTarget) {
  Bench b;
  // With the shield turned into a weapon the modifier finds two targets, only one of which has a
  // stack.
  b.shield->itemType = {ItemType::Weapon};
  auto* stack = b.weapon->gameObject()->AddComponent<game::StackableItem>();
  // 1.5 rounds to 2, so the stack goes from 2 to 4. Truncating would give 3.
  stack->amount = 2;
  auto* stone = b.owner->gameObject()->AddComponent<game::ManaStone>();
  stone->maxPower = 3;
  // The two added components get a frame to start before the use looks for them.
  b.engine.Step(1);
  b.owner->modifiers.push_back(MakeModifier(
      {MakeEffect(EffectType::AddToStack, 1.5f), MakeEffect(EffectType::AddToMaxMana, 2)}));
  b.Use(b.owner);
  EXPECT_EQ(stack->amount, 4);  // 1.5 rounds half to even
  // The owner's stone gains 2 for each of the two targets: 3 + 2 + 2 = 7. The shield counts
  // although it has no stack.
  EXPECT_EQ(stone->maxPower, 7);
  EXPECT_TRUE(b.weapon->appliedModifiers.empty());
}

TEST(ApplyModifier, ResetsRefillTheirLimitsAndLiftOnlyTheirDisabledMarks) {
  struct Row {
    EffectType kind;
    Uses refilled;
    Mark::Length lifted;  // permanent: no mark lifted
  };
  // Permanent works as "nothing lifted" because no permanent mark is placed on the weapon, so
  // comparing against it can never match.
  const Row rows[] = {{EffectType::resetUses, Uses::total, Mark::Length::permanent},
                      {EffectType::resetUsesPerCombat, Uses::perCombat, Mark::Length::combats},
                      {EffectType::resetUsesPerTurn, Uses::perTurn, Mark::Length::turns}};
  for (const Row& row : rows) {
    Bench b;
    for (Uses type : {Uses::total, Uses::perCombat, Uses::perTurn}) {
      auto limit = std::make_shared<Item2::LimitedUses>();
      limit->type = type;
      // All three limits start empty with room for 2, so the refilled one reads 2 and the others
      // stay at 0.
      limit->value = 2;
      limit->currentValue = 0;
      b.weapon->usesLimits.push_back(limit);
    }
    // The turn mark still has 2 to go, yet one reset has to remove it altogether and not just
    // count it down by one.
    b.weapon->activeItemStatusEffects = {MakeMark(Mark::Type::disabled, Mark::Length::turns, 2),
                                         MakeMark(Mark::Type::disabled, Mark::Length::combats, 1)};
    b.owner->modifiers.push_back(MakeModifier({MakeEffect(row.kind)}));
    b.Use(b.owner);
    for (const auto& limit : b.weapon->usesLimits)
      EXPECT_EQ(limit->currentValue, limit->type == row.refilled ? 2 : 0)
          << static_cast<int>(row.kind) << " limit " << static_cast<int>(limit->type);
    // This loop shows that the right mark is gone; the size check after it shows that no other
    // mark went with it.
    for (const auto& mark : b.weapon->activeItemStatusEffects)
      EXPECT_NE(mark->length, row.lifted) << static_cast<int>(row.kind);
    EXPECT_EQ(b.weapon->activeItemStatusEffects.size(),
              row.lifted == Mark::Length::permanent ? 2u : 1u);
  }
}

TEST(ApplyModifier, DestroyFlagsTheTargetTakesItOutOfTheGridAndRaisesItsDestruction) {
  Bench b;
  // The weapon listens for its own destruction, so its reaction has to be resolved even though it
  // is being taken out of the grid.
  GiveReaction(b.weapon,
               MakeTotal(MakeTrigger(ActionTrigger::onDestroy, {Area::self}, {ItemType::Any})));
  b.owner->modifiers.push_back(MakeModifier({MakeEffect(EffectType::Destroy)}));
  b.Use(b.owner);
  EXPECT_TRUE(b.weapon->destroyed);
  EXPECT_FALSE(b.weapon->itemMovement->inGrid);
  // The log holds the names of the items whose effects were applied, here the destroyed weapon
  // once.
  EXPECT_EQ(b.flow->Applied(), std::vector<std::string>{"Weapon"});
  EXPECT_FALSE(b.shield->destroyed);
}

TEST(ApplyModifier, AMarkIsHeldBackUntilTheQueuedActionsEnd) {
  Bench b;
  auto give = MakeEffect(EffectType::ItemStatusEffect);
  give->itemStatusEffect->push_back(MakeMark(Mark::Type::heavy, Mark::Length::permanent, 1));
  b.owner->modifiers.push_back(MakeModifier({give}));
  // The use's own reaction waits a frame, so the next event queues behind it; the reaction to
  // that event looks for the mark.
  for (ActionTrigger kind : {ActionTrigger::onUse, ActionTrigger::useLate})
    GiveReaction(b.owner, MakeTotal(MakeTrigger(kind, {Area::self}, {ItemType::Any})));
  // The one-frame wait keeps the first reaction busy, so the second event, raised in the same
  // frame, has to queue.
  b.flow->waitFrames = 1;
  // Starts true so that the final false also proves the callback ran. It runs twice and overwrites
  // the value, so what remains is what the useLate reaction saw.
  bool heavyDuringSequence = true;
  b.flow->onApply = [&](const Item2::ActiveEffect&) {
    heavyDuringSequence = b.weapon->CheckForStatusEffect(Mark::Type::heavy);
  };
  b.flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, b.owner);
  b.flow->ConsiderAllEffectsPublic(ActionTrigger::useLate, b.owner);
  ASSERT_TRUE(b.StepUntil([&] { return !b.flow->isCheckingEffects; }));
  // Two entries confirm that both reactions resolved; without the second, the flag would only
  // describe the first.
  ASSERT_EQ(b.flow->Applied(), (std::vector<std::string>{"Owner", "Owner"}));
  EXPECT_FALSE(heavyDuringSequence);
  EXPECT_TRUE(b.weapon->CheckForStatusEffect(Mark::Type::heavy));
  // The held-back mark is added at the end of the list and carries the name of the modifier that
  // gave it.
  EXPECT_EQ(b.weapon->activeItemStatusEffects.back()->source, "Whetstone");
}

TEST(ApplyModifier, OnComboUseChangesOnlyTheChosenRecipient) {
  Bench b;
  // Placed at (1, 1), directly beside the owner at (1, 0). Both weapons now fit the area and the
  // type, so only the recipient flag separates them.
  Item2* second = CombatWorld::Collide(b.AddItem("Second", {1, 1}, {}, {ItemType::Weapon}));
  b.engine.Step(1);
  auto m = MakeModifier({MakeEffect(EffectType::Damage, 1)});
  // The helper builds an onUse trigger; it has to match the event raised below or the modifier
  // would not fire at all.
  m->trigger->trigger = ActionTrigger::onComboUse;
  b.owner->modifiers.push_back(m);
  // Set by hand here; in a real combo the tap on the recipient raises this flag.
  second->isChosenAsComboRecepient = true;
  b.flow->ConsiderAllEffectsPublic(ActionTrigger::onComboUse, b.owner);
  ASSERT_TRUE(b.StepUntil([&] { return !b.flow->isCheckingEffects; }));
  EXPECT_TRUE(b.weapon->appliedModifiers.empty());
  EXPECT_EQ(second->appliedModifiers.size(), 1u);
}

// Two neighbours that activate each other: each modifier activates once per sequence, so the
// chain is the first use, the other's activation and the first's again, then it stops; a new
// sequence may activate again.
TEST(ApplyModifier, ItemsThatActivateEachOtherActivateOnceEachPerSequence) {
  Bench b;
  // Making both items weapons lets each one's modifier find the other, while the shield stays out.
  // Each also reacts to its own use, so every activation leaves its name in the log.
  for (Item2* item : {b.owner, b.weapon}) {
    item->itemType = {ItemType::Weapon};
    item->modifiers.push_back(MakeModifier({MakeEffect(EffectType::Activate)}));
    GiveReaction(item, MakeTotal(MakeTrigger(ActionTrigger::onUse, {Area::self}, {ItemType::Any})));
  }
  b.Use(b.owner);
  // The owner's use activates the weapon, and the weapon's use activates the owner. The owner's
  // modifier has then already activated in this sequence, so its second use logs a name but starts
  // nothing more.
  const std::vector<std::string> chain{"Owner", "Weapon", "Owner"};
  EXPECT_EQ(b.flow->Applied(), chain);
  // Emptying the log lets the second run be compared with the same full chain. A record kept
  // across sequences would cut it short after the first name.
  b.flow->log.clear();
  b.Use(b.owner);
  EXPECT_EQ(b.flow->Applied(), chain);
}

// One application activates every target it finds before the pair is recorded.
TEST(ApplyModifier, OneApplicationActivatesEveryTargetFound) {
  Bench b;
  // Gives the owner's single modifier two targets, one on each side.
  b.shield->itemType = {ItemType::Weapon};
  b.owner->modifiers.push_back(MakeModifier({MakeEffect(EffectType::Activate)}));
  for (Item2* item : {b.weapon, b.shield})
    GiveReaction(item, MakeTotal(MakeTrigger(ActionTrigger::onUse, {Area::self}, {ItemType::Any})));
  b.Use(b.owner);
  // If the pair were recorded after the first target, the shield would be missing from this list.
  EXPECT_EQ(b.flow->Applied(), (std::vector<std::string>{"Weapon", "Shield"}));
}

// An activated component sends out a charge before its use, unless its use limits (or the
// activating item's costs) forbid the use.
TEST(ApplyModifier, AnActivatedEmitterSendsOutAChargeWhenItMayBeUsed) {
  for (bool usesLeft : {true, false}) {
    SCOPED_TRACE(usesLeft ? "uses left" : "used up");
    Bench b;
    b.owner->modifiers.push_back(MakeModifier({MakeEffect(EffectType::Activate)}));
    // The emitter sits on the activated item, not on the one that activates it.
    auto* emitter = b.weapon->gameObject()->AddComponent<game::EnergyEmitter>();
    std::vector<std::string> errors;
    // The prefab is a minimal object with just the ball component, because the test counts balls
    // in the world. The errors are checked before the use, so a bad template is not mistaken for a
    // charge that was held back.
    emitter->energyBallPrefab = engine::Template::Create(
        "test/Charge.json", {{"name", "Charge"}, {"components", {{{"type", "EnergyBall"}}}}},
        errors);
    ASSERT_TRUE(errors.empty());
    if (!usesLeft) {
      auto limit = std::make_shared<Item2::LimitedUses>();
      // Zero of zero uses left: the limit is spent from the start, and that alone blocks both the
      // use and the charge.
      limit->value = limit->currentValue = 0;
      b.weapon->usesLimits.push_back(limit);
    }
    b.Use(b.owner);
    EXPECT_EQ(engine::World::FindObjectsOfType<game::EnergyBall>().size(), usesLeft ? 1u : 0u);
  }
}

TEST(ApplyAddModifier, EveryApplicationHandsTheSharedRecordOverAgain) {
  Bench b;
  // Not stackable, yet it is listed three times below: the duplicate rule guards the applied
  // modifiers and not the ones an item holds as its own.
  auto handed = MakeModifier({MakeEffect(EffectType::Damage, 1)});
  auto add = std::make_shared<Item2::AddModifier>();
  add->trigger = MakeTrigger(ActionTrigger::onUse, {Area::self}, {ItemType::Any});
  add->typesToModify = {ItemType::Weapon};
  add->areasToModify = {Area::adjacent};
  add->areaDistance = Item2::AreaDistance::closest;  // not consulted
  add->modifier = handed;
  b.owner->addModifiers.push_back(add);
  // Each use adds one entry, so three uses leave three pointers to the same record. A change made
  // through one of them shows in all.
  for (int i = 0; i < 3; ++i) b.Use(b.owner);
  ASSERT_EQ(b.weapon->modifiers.size(), 3u);
  for (const auto& m : b.weapon->modifiers) EXPECT_EQ(m, handed);
  EXPECT_TRUE(b.shield->modifiers.empty());
}

TEST(RemoveModifiers, CountedMarksTakeTheValueAndGoBelowOne) {
  struct Row {
    const char* what;
    std::vector<Length> lengths;
    int value;
    Mark::Length markLength;
    int num;
    // What num reads after the call, for a mark that is kept.
    int numAfter;  // 0: removed
  };
  // The value is added to num if the mark's own length is among the lengths passed, and the mark
  // goes once num falls below 1: 2 - 1 = 1 stays, 1 - 1 = 0 goes, and 5 - 999 = -994 goes as well.
  // A length that was not passed leaves num alone, and a permanent mark is untouched even by -999.
  const Row rows[] = {
      {"turn mark of 2", {Length::forTurn}, -1, Mark::Length::turns, 2, 1},
      {"turn mark of 1", {Length::forTurn}, -1, Mark::Length::turns, 1, 0},
      {"combat mark at turn end", {Length::forTurn}, -1, Mark::Length::combats, 1, 1},
      {"combat mark of 2", {Length::forCombat}, -1, Mark::Length::combats, 2, 1},
      {"turn mark at combat end",
       {Length::forTurn, Length::forCombat},
       -1,
       Mark::Length::turns,
       3,
       2},
      {"turn mark at combat-only end", {Length::forCombat}, -1, Mark::Length::turns, 1, 1},
      {"a drawn carving's -999", {Length::forTurn}, -999, Mark::Length::turns, 5, 0},
      {"while-active mark", {Length::whileActive}, -1, Mark::Length::whileActive, 1, 0},
      {"while-active mark at turn end", {Length::forTurn}, -1, Mark::Length::whileActive, 1, 1},
      {"permanent mark",
       {Length::whileActive, Length::forTurn, Length::forCombat},
       -999,
       Mark::Length::permanent,
       1,
       1},
  };
  for (const Row& row : rows) {
    CombatWorld w;
    Item2* item = w.AddItem("Item", {0, 0});
    auto first = MakeMark(Mark::Type::disabled, row.markLength, row.num);
    // A permanent mark behind the tested one shows that removing an entry neither skips nor drops
    // its neighbour.
    auto last = MakeMark(Mark::Type::heavy, Mark::Length::permanent, 1);
    item->activeItemStatusEffects = {first, last};
    item->RemoveModifiers(row.lengths, row.value);
    // Zero stands for removal, since a mark that is kept has a num of at least 1.
    if (row.numAfter == 0) {
      EXPECT_EQ(item->activeItemStatusEffects, std::vector<std::shared_ptr<Mark>>{last})
          << row.what;
    } else {
      EXPECT_EQ(item->activeItemStatusEffects, (std::vector<std::shared_ptr<Mark>>{first, last}))
          << row.what;
      EXPECT_EQ(first->num, row.numAfter) << row.what;
    }
  }
}

TEST(RemoveModifiers, ModifiersAndCostModifiersEndByTheirOwnLengths) {
  CombatWorld w;
  Item2* item = w.AddItem("Item", {0, 0});
  // Takes both lengths, so each modifier below can carry one that should end it and one that must
  // be ignored for its list.
  auto make = [](Length length, Length held) {
    auto m = std::make_shared<Item2::Modifier>();
    m->length = length;
    m->lengthForThisModifier = held;
    return m;
  };
  // `length` ends an applied modifier, `lengthForThisModifier` an own one.
  auto turnApplied = make(Length::forTurn, Length::permanent);
  auto combatApplied = make(Length::forCombat, Length::forTurn);
  auto keptApplied = make(Length::permanent, Length::forTurn);
  // The same record is listed twice and both entries have to go. The combat one and the permanent
  // one carry forTurn only as their held length, which does not count here.
  item->appliedModifiers = {turnApplied, combatApplied, keptApplied, turnApplied};
  auto turnHeld = make(Length::permanent, Length::forTurn);
  auto keptHeld = make(Length::forTurn, Length::permanent);
  // The mirror case: the second modifier has forTurn as its length but is held permanently, so it
  // stays.
  item->modifiers = {turnHeld, keptHeld};

  auto costModifier = [](Length length, int value) {
    auto c = std::make_shared<Item2::Cost::CostModifier>();
    c->length = length;
    c->value = value;
    return c;
  };
  // A run-time cost (base -999) that loses its last modifier goes; a designer cost stays.
  auto runTime = std::make_shared<Item2::Cost>();
  runTime->originalCost = false;
  runTime->type = Item2::Cost::Type::mana;
  runTime->baseValue = game::kUnset;
  runTime->costModifiers = {costModifier(Length::forTurn, 1)};
  // Loses its turn modifier and keeps the combat one. Its base of 2 makes it a cost in its own
  // right.
  auto designer = std::make_shared<Item2::Cost>();
  designer->baseValue = 2;
  designer->costModifiers = {costModifier(Length::forTurn, -999),
                             costModifier(Length::forCombat, 1)};
  // Also has the unset base, but a combat modifier remains on it after the turn ends, so it has to
  // stay.
  auto runTimeKept = std::make_shared<Item2::Cost>();
  runTimeKept->baseValue = game::kUnset;
  runTimeKept->type = Item2::Cost::Type::gold;
  runTimeKept->costModifiers = {costModifier(Length::forCombat, 1)};
  item->costs = {runTime, designer, runTimeKept};

  // One call handles applied modifiers, own modifiers and costs together; each list is checked
  // separately below.
  item->RemoveModifiers({Length::forTurn}, -1);

  EXPECT_EQ(item->appliedModifiers,
            (std::vector<std::shared_ptr<Item2::Modifier>>{combatApplied, keptApplied}));
  EXPECT_EQ(item->modifiers, std::vector<std::shared_ptr<Item2::Modifier>>{keptHeld});
  // The cost in front is removed and the other two keep their order.
  EXPECT_EQ(item->costs, (std::vector<std::shared_ptr<Item2::Cost>>{designer, runTimeKept}));
  ASSERT_EQ(designer->costModifiers.size(), 1u);
  EXPECT_EQ(designer->costModifiers[0]->length, Length::forCombat);
}

// The turn loop's call now reaches the items: a mark for two turns lasts two turn starts.
TEST(RemoveModifiers, ATwoTurnDisabledMarkEndsAtTheSecondTurnStart) {
  CombatWorld w;
  w.AddPlayer(10);
  w.AddEnemy("Rat", 3, 10);
  Item2* item = w.AddItem("Item", {0, 0});
  // Two turns on the mark: the first turn start takes it to 1, the second to 0, which removes it.
  auto mark = MakeMark(Mark::Type::disabled, Mark::Length::turns, 2);
  item->activeItemStatusEffects = {mark};
  w.engine.Step(1);
  // Goes through the real start of combat, so the removal is reached by the turn loop and not by a
  // direct call.
  w.flow->StartCombat();
  ASSERT_TRUE(w.StepUntil([&] { return w.flow->battlePhase == Phase::playerTurn; }));
  // Reaching the player's phase is not enough: the turn also has to be counted and its queued
  // effects finished before the mark is read.
  ASSERT_TRUE(w.StepUntil([&] { return w.flow->turnNumber >= 1 && !w.flow->isCheckingEffects; }));
  // Remembered so that the later wait can ask for a higher number; the phase alone would still
  // match the turn that is just ending.
  const int firstTurn = w.flow->turnNumber;
  EXPECT_EQ(mark->num, 1);
  EXPECT_TRUE(item->CheckForStatusEffect(Mark::Type::disabled));
  w.flow->EndTurn();
  // The enemy's turn lies in between, so the wait runs until a later player turn has begun and its
  // effects have settled.
  ASSERT_TRUE(w.StepUntil([&] {
    return w.flow->turnNumber > firstTurn && w.flow->battlePhase == Phase::playerTurn &&
           !w.flow->isCheckingEffects;
  }));
  EXPECT_FALSE(item->CheckForStatusEffect(Mark::Type::disabled));
}

}  // namespace
