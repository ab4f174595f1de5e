// Which reactions of an item fire for an event: trigger kinds, areas holding the cause or not,
// item types, requests without a cause, and the reading order of the backpack.
#include <gtest/gtest.h>

#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using Kinds = std::vector<ActionTrigger>;

// The reacting item lies at (0, 0); the other items are a weapon at (1, 0), a shield at (0, 1)
// and a weapon waiting outside the grid.
struct Scene : CombatWorld {
  // Members are initialised in declaration order after the CombatWorld base, so the world exists
  // before the first item is added.
  Item2* me = AddItem("Me", {0, 0}, {}, {ItemType::Armor});
  Item2* weapon = AddItem("Weapon", {1, 0}, {}, {ItemType::Weapon});
  Item2* shield = AddItem("Shield", {0, 1}, {}, {ItemType::Shield});
  // The final false keeps this item off the grid, so it is absent from the whole-grid list that
  // Causes returns for "every".
  Item2* outside = AddItem("Outside", {4, 4}, {}, {ItemType::Weapon}, false);
  // The frame runs once all four items exist and before a test gives any of them a reaction.
  Scene() { engine.Step(1); }

  // Turns the cause named in a table row into items of this scene. A name without its own branch
  // ends up as the whole grid, so a new cause needs a branch here.
  std::vector<engine::Ref<Item2>> Causes(const std::string& which) {
    if (which == "me") return {me};
    if (which == "weapon") return {weapon};
    if (which == "shield") return {shield};
    if (which == "outside") return {outside};
    if (which == "weapon+shield") return {weapon, shield};
    return Item2::GetAllItemsInGrid();  // "every": a request without a cause
  }
};

// Each row gives "Me" one reaction, raises one event and expects one match or none. Kind, area and
// type must all agree for a match.
TEST(TriggerMatching, EffectTotalsFireWhenKindAreaAndTypeMatch) {
  struct Row {
    const char* what;
    // The kind the reaction listens for, while `event` below is the kind that is raised.
    ActionTrigger sourceKind;
    std::vector<Area> areas;
    std::vector<ItemType> types;
    ActionTrigger event;
    // A name for Causes rather than a pointer, because the items are only created when the row's
    // own scene is built.
    const char* cause;
    // True means exactly one match, even when "every" passes several items as causes.
    bool fires;
  };
  // The wanted type is checked on the cause, not on whatever else the area holds: a weapon lies on
  // the board in the shield row, yet using the shield fires nothing. One fitting area is enough,
  // so "self and board" fires for the item itself although the board alone leaves it out.
  const Row rows[] = {
      {"self, used itself",
       ActionTrigger::onUse,
       {Area::self},
       {ItemType::Any},
       ActionTrigger::onUse,
       "me",
       true},
      {"self, another item used",
       ActionTrigger::onUse,
       {Area::self},
       {ItemType::Any},
       ActionTrigger::onUse,
       "weapon",
       false},
      {"other kind of event",
       ActionTrigger::onUse,
       {Area::self},
       {ItemType::Any},
       ActionTrigger::useEarly,
       "me",
       false},
      {"self, own type wanted",
       ActionTrigger::onUse,
       {Area::self},
       {ItemType::Armor},
       ActionTrigger::onUse,
       "me",
       true},
      {"self, other type wanted",
       ActionTrigger::onUse,
       {Area::self},
       {ItemType::Weapon},
       ActionTrigger::onUse,
       "me",
       false},
      {"board holds the weapon",
       ActionTrigger::onUse,
       {Area::board},
       {ItemType::Weapon},
       ActionTrigger::onUse,
       "weapon",
       true},
      {"board, shield is no weapon",
       ActionTrigger::onUse,
       {Area::board},
       {ItemType::Weapon},
       ActionTrigger::onUse,
       "shield",
       false},
      {"board leaves out items off the grid",
       ActionTrigger::onUse,
       {Area::board},
       {ItemType::Any},
       ActionTrigger::onUse,
       "outside",
       false},
      {"board leaves out the item itself",
       ActionTrigger::onUse,
       {Area::board},
       {ItemType::Any},
       ActionTrigger::onUse,
       "me",
       false},
      {"self and board",
       ActionTrigger::onUse,
       {Area::board, Area::self},
       {ItemType::Any},
       ActionTrigger::onUse,
       "me",
       true},
      {"no cause: self answers",
       ActionTrigger::onTurnStart,
       {Area::self},
       {ItemType::Any},
       ActionTrigger::onTurnStart,
       "every",
       true},
      {"no cause: a weapon on the board",
       ActionTrigger::onTurnStart,
       {Area::board},
       {ItemType::Weapon},
       ActionTrigger::onTurnStart,
       "every",
       true},
      {"no cause: no bow anywhere",
       ActionTrigger::onTurnStart,
       {Area::board},
       {ItemType::Bow},
       ActionTrigger::onTurnStart,
       "every",
       false},
      {"an area not searched yet finds nothing",
       ActionTrigger::onUse,
       {Area::comboTarget},
       {ItemType::Any},
       ActionTrigger::onUse,
       "me",
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A new scene for each row keeps reactions given in earlier rows from adding matches to later
    // ones.
    Scene s;
    GiveReaction(s.me, MakeTotal(MakeTrigger(r.sourceKind, r.areas, r.types)));
    std::vector<Item2::ActiveEffect> out;
    s.me->ConsiderEffects(Kinds{r.event}, s.Causes(r.cause), out);
    // An assert, because out[0] is read next; a row that fails here also ends the rows after it.
    ASSERT_EQ(out.size(), r.fires ? 1u : 0u);
    if (r.fires) {
      EXPECT_EQ(out[0].item, engine::Ref<Item2>(s.me));
      // The match must point to the item's own total, not to an equal copy.
      EXPECT_EQ(out[0].effect, s.me->effectTotals[0]);
    }
  }
}

// With two fitting causes, effects, created effects and movements match once, added modifiers
// match once per cause, and for modifiers the stackable flag decides.
TEST(TriggerMatching, TwoCausesFireEachSourceKindItsOwnNumberOfTimes) {
  Scene s;
  // All the sources share this trigger, so differences in the counts come from the kind of source
  // and not from the matching.
  auto board = MakeTrigger(ActionTrigger::onUse, {Area::board}, {ItemType::Any});
  GiveReaction(s.me, MakeTotal(board));
  auto addModifier = std::make_shared<Item2::AddModifier>();
  addModifier->trigger = board;
  s.me->addModifiers.push_back(addModifier);
  auto create = std::make_shared<Item2::CreateEffect>();
  create->trigger = board;
  s.me->createEffects.push_back(create);
  auto movement = std::make_shared<Item2::MovementEffect>();
  movement->trigger = board;
  s.me->movementEffects.push_back(movement);
  // The non-stackable modifier goes in first; the index checks at the end depend on that order.
  for (bool stackable : {false, true}) {
    auto modifier = std::make_shared<Item2::Modifier>();
    modifier->trigger = board;
    modifier->stackable = stackable;
    s.me->modifiers.push_back(modifier);
  }
  // Both items lie on the board and the trigger takes any type, so each counts as a fitting cause.
  const auto causes = s.Causes("weapon+shield");
  const Kinds kinds{ActionTrigger::onUse};

  std::vector<Item2::ActiveEffect> effects;
  std::vector<Item2::ActiveAddModifiers> adds;
  std::vector<Item2::ActiveCreateEffect> creates;
  std::vector<Item2::ActiveMovementEffect> moves;
  std::vector<Item2::ActiveModifiers> modifiers;
  std::vector<Item2::ActiveValueChangers> changers;
  s.me->ConsiderEffects(kinds, causes, effects);
  s.me->ConsiderAddModifiers(kinds, causes, adds);
  s.me->ConsiderCreateEffects(kinds, causes, creates);
  s.me->ConsiderMovementEffects(kinds, causes, moves);
  s.me->ConsiderModifiers(kinds, causes, modifiers);
  s.me->ConsiderValueChangers(kinds, causes, changers);
  EXPECT_EQ(effects.size(), 1u);
  EXPECT_EQ(adds.size(), 2u);
  EXPECT_EQ(creates.size(), 1u);
  EXPECT_EQ(moves.size(), 1u);
  // The non-stackable modifier once, the stackable one once per cause, in source order.
  ASSERT_EQ(modifiers.size(), 3u);
  // Two causes give one entry for modifiers[0] and two for modifiers[1], which makes the three
  // entries.
  EXPECT_EQ(modifiers[0].effect, s.me->modifiers[0]);
  EXPECT_EQ(modifiers[1].effect, s.me->modifiers[1]);
  EXPECT_EQ(modifiers[2].effect, s.me->modifiers[1]);
  // The item was given no value changer, so two fitting causes still yield nothing.
  EXPECT_TRUE(changers.empty());
}

TEST(TriggerMatching, ReadingOrderIsTopRowFirstThenLeftToRight) {
  CombatWorld w;
  // Keys are position plus half the size: the 2-high item half a cell lower reads in the row of
  // the bottom items.
  w.AddItem("BottomRight", {2, 0});
  // Its vertical key is -0.5 + 1 = 0.5, the same as a one-cell item at y 0 (0 + 0.5). Its
  // horizontal key of 1.5 then puts it between BottomLeft at 0.5 and BottomRight at 2.5.
  w.AddItem("TallLeft", {1, -0.5f}, {}, {ItemType::Weapon}, true, {1, 2});
  w.AddItem("Top", {3, 1});
  w.AddItem("BottomLeft", {0, 0});
  w.AddItem("Waiting", {9, 9}, {}, {ItemType::Weapon}, false);
  // Off the grid like "Waiting", but a carving is still listed. At y -5 it is below every other
  // listed item and so comes last.
  w.AddItem("CarvingInHand", {-5, -5}, {}, {ItemType::Carving}, false);
  // Both tie items have the same position and so equal keys; they must come out in the order they
  // were added, which an unstable sort would not guarantee.
  w.AddItem("TiesKeepOrderA", {5, 0});
  w.AddItem("TiesKeepOrderB", {5, 0});
  w.engine.Step(1);
  std::vector<std::string> names;
  for (const auto& item : Item2::GetAllItemsInGrid()) names.push_back(item->gameObject()->name());
  // Eight items were added and seven are expected, since "Waiting" is left out.
  EXPECT_EQ(names, (std::vector<std::string>{"Top", "BottomLeft", "TallLeft", "BottomRight",
                                             "TiesKeepOrderA", "TiesKeepOrderB", "CarvingInHand"}));
}

// The items are added in an order other than the expected one, so walking them as they were added
// would fail.
TEST(TriggerMatching, ResolutionWalksTheBackpackInReadingOrder) {
  CombatWorld w;
  w.AddItem("Low", {0, 0}, {ActionTrigger::onTurnStart});
  w.AddItem("HighRight", {1, 1}, {ActionTrigger::onTurnStart});
  w.AddItem("HighLeft", {0, 1}, {ActionTrigger::onTurnStart});
  // Listens for the same event as the others but lies off the grid, so it must not appear among
  // the applied effects.
  w.AddItem("Store", {3, 3}, {ActionTrigger::onTurnStart}, {ItemType::Weapon}, false);
  w.engine.Step(1);
  // The null source makes this a request without a cause, so each grid item answers for itself.
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnStart, nullptr);
  EXPECT_EQ(w.flow->Applied(), (std::vector<std::string>{"HighLeft", "HighRight", "Low"}));
}

// An item off the grid is still considered when it is itself the cause, unlike the "Store" in the
// test above, where there was no cause.
TEST(TriggerMatching, CauseFromOutsideTheGridIsConsideredLast) {
  CombatWorld w;
  Item2* store = w.AddItem("Store", {3, 3}, {ActionTrigger::onUse}, {ItemType::Weapon}, false);
  Item2* watcher = w.AddItem("Watcher", {0, 0});
  // The watcher listens for the same kind but only for itself, so another item's use must leave it
  // silent.
  GiveReaction(watcher,
               MakeTotal(MakeTrigger(ActionTrigger::onUse, {Area::self}, {ItemType::Any})));
  w.engine.Step(1);
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, store);
  EXPECT_EQ(w.flow->Applied(), std::vector<std::string>{"Store"});
}

// The first trigger's areas and types must all be found in the second's, so swapping the arguments
// can change the answer. Some neighbouring kinds count as the same, such as useEarly with onUse,
// while useLate with onUse does not.
TEST(TriggerMatching, SameTriggerGroupsKindsAndIsOneSided) {
  using T = Item2::Trigger;
  auto make = [](ActionTrigger k, std::vector<Area> a, std::vector<ItemType> t) {
    return *MakeTrigger(k, std::move(a), std::move(t));
  };
  const T useEarly = make(ActionTrigger::useEarly, {Area::self}, {ItemType::Any});
  const T onUse = make(ActionTrigger::onUse, {Area::self}, {ItemType::Any});
  const T useLate = make(ActionTrigger::useLate, {Area::self}, {ItemType::Any});
  // Holds everything onUse has plus a row and a gem: onUse fits into it, but it doesn't fit into
  // onUse.
  const T wide =
      make(ActionTrigger::onUse, {Area::self, Area::row}, {ItemType::Any, ItemType::Gem});
  const T summonEarly = make(ActionTrigger::onSummonCarvingEarly, {Area::self}, {ItemType::Any});
  const T summonLate = make(ActionTrigger::onSummonCarvingLate, {Area::self}, {ItemType::Any});
  EXPECT_TRUE(Item2::CheckIfSameTrigger(useEarly, onUse));
  EXPECT_FALSE(Item2::CheckIfSameTrigger(useLate, onUse));
  EXPECT_TRUE(Item2::CheckIfSameTrigger(summonEarly, summonLate));
  EXPECT_TRUE(Item2::CheckIfSameTrigger(onUse, wide));
  EXPECT_FALSE(Item2::CheckIfSameTrigger(wide, onUse));

  CombatWorld w;
  Item2* item = w.AddItem("Item", {0, 0});
  // Not const like the triggers above, because SetTriggerToSelf changes its argument in place.
  // Empty lists become self and Any.
  T empty = make(ActionTrigger::onUse, {}, {});
  item->SetTriggerToSelf(empty);
  EXPECT_EQ(empty.areas, std::vector<Area>{Area::self});
  EXPECT_EQ(empty.types, std::vector<ItemType>{ItemType::Any});
  // An area that is already named must survive the call; the default only fills an empty list.
  T given = make(ActionTrigger::onUse, {Area::row}, {ItemType::Gem});
  item->SetTriggerToSelf(given);
  EXPECT_EQ(given.areas, std::vector<Area>{Area::row});
}

}  // namespace
