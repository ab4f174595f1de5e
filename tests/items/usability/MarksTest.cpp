// Item marks: giving, refreshing and stacking them by source, cost marks that become cost
// modifiers, lookups on one item and across the backpack, removal, and the brief return of items
// destroyed in the running effect sequence for area searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backpack/GridSquare.h"
#include "engine/physics/BoxCollider2D.h"
#include "tests/items/usability/UsabilityWorld.h"

namespace {

using namespace usability_test;

// Reduces the item's marks to (kind, amount) pairs in list order, so one comparison checks count,
// order and amounts together. Source and length are left out; tests that depend on them read the
// mark itself.
std::vector<std::pair<MarkType, int>> Marks(const Item2& item) {
  std::vector<std::pair<MarkType, int>> out;
  for (const auto& m : item.activeItemStatusEffects) out.emplace_back(m->type, m->num);
  return out;
}

// The steps build on one another: every application acts on the list the previous one left, so
// their order matters.
TEST(Marks, OneSourceRefreshesWhatItGaveAndOtherSourcesStack) {
  CombatWorld w;
  Item2* item = w.AddItem("Chest", {0, 0});
  auto designer = MakeMark(MarkType::locked, 1);
  // The effect keeps referring to this same mark object, which is why the later change to its
  // amount reaches the second application without building a new effect.
  const Item2::Effect lockA = GivingEffect(designer);

  Item2::ApplyItemStatusEffect(*item, lockA, "A");
  ASSERT_EQ(item->activeItemStatusEffects.size(), 1u);
  EXPECT_EQ(designer->source, "A") << "the giving record takes the source";
  const auto given = item->activeItemStatusEffects[0];
  EXPECT_NE(given, designer) << "the item holds a copy";
  EXPECT_EQ(given->source, "A");
  EXPECT_TRUE(item->IsLocked());
  EXPECT_TRUE(item->CheckForStatusEffect(MarkType::locked));

  // The amount is replaced, not summed: 1 followed by 4 leaves one mark of 4, neither a mark of 5
  // nor two marks.
  designer->num = 4;
  Item2::ApplyItemStatusEffect(*item, lockA, "A");
  EXPECT_EQ(Marks(*item), (std::vector<std::pair<MarkType, int>>{{MarkType::locked, 4}}));

  // Same kind but a new source, so a second mark is appended behind A's and A's amount stays 4.
  Item2::ApplyItemStatusEffect(*item, GivingEffect(MakeMark(MarkType::locked, 2)), "B");
  EXPECT_EQ(Marks(*item),
            (std::vector<std::pair<MarkType, int>>{{MarkType::locked, 4}, {MarkType::locked, 2}}));
  // The lookup on one item stops at the first match, giving 4 and not the sum 6. The backpack-wide
  // lookup adds the amounts up instead.
  EXPECT_EQ(item->GetStatusEffectValue(MarkType::locked), 4) << "the first mark's amount";

  // The source alone decides: A's heavy mark updates A's locked mark instead of adding one.
  Item2::ApplyItemStatusEffect(*item, GivingEffect(MakeMark(MarkType::heavy, 7)), "A");
  EXPECT_EQ(Marks(*item),
            (std::vector<std::pair<MarkType, int>>{{MarkType::locked, 7}, {MarkType::locked, 2}}));
  // The refresh carried over only the amount 7; the kind given by A's first effect stayed locked.
  EXPECT_FALSE(item->CheckForStatusEffect(MarkType::heavy));
}

TEST(Marks, AnEffectNamingNoMarkGivesNothingAndLogsOnce) {
  CombatWorld w;
  Item2* item = w.AddItem("Chest", {0, 0});
  // A's mark is already present, so a refresh by source would have something to alter. It has to
  // come through with its amount of 1 unchanged.
  item->activeItemStatusEffects.push_back(MakeMark(MarkType::heavy, 1, MarkLength::permanent, "A"));
  // Capturing starts after the setup, so the single expected line can only come from the
  // application itself.
  engine::Log::StartCapture();
  Item2::ApplyItemStatusEffect(*item, GivingEffect(nullptr), "A");
  const std::vector<std::string> lines = engine::Log::StopCapture();
  EXPECT_EQ(Marks(*item), (std::vector<std::pair<MarkType, int>>{{MarkType::heavy, 1}}));
  EXPECT_TRUE(item->costs.empty());
  ASSERT_EQ(lines.size(), 1u);
  // The log line must name the item, or the faulty effect could not be traced from it.
  EXPECT_NE(lines[0].find("Chest"), std::string::npos) << lines[0];
}

TEST(Marks, CostMarksBecomeCostModifiersOfTheirLength) {
  struct Case {
    MarkType kind;
    CostType cost;
  };
  for (const Case c : {Case{MarkType::AddToManaCost, CostType::mana},
                       Case{MarkType::AddToEnergyCost, CostType::energy},
                       Case{MarkType::AddToGoldCost, CostType::gold}}) {
    // Adds the kind's number to failure output, since the three kinds share the same assertions.
    SCOPED_TRACE(static_cast<int>(c.kind));
    CombatWorld w;
    Item2* item = w.AddItem("Wand", {0, 0});
    // A source that already gave a mark: a cost mark still never refreshes it.
    item->activeItemStatusEffects.push_back(MakeMark(MarkType::locked, 1, MarkLength::turns, "A"));
    Item2::ApplyItemStatusEffect(*item, GivingEffect(MakeMark(c.kind, 2, MarkLength::combats)),
                                 "A");
    EXPECT_EQ(Marks(*item), (std::vector<std::pair<MarkType, int>>{{MarkType::locked, 1}}));
    // The cost list is asserted first because the next lines index into it. The cost has to be
    // created here, as the item had none of this kind.
    ASSERT_EQ(item->costs.size(), 1u);
    EXPECT_EQ(item->costs[0]->type, c.cost);
    // Being a run-time cost is what allows it to be pruned later; a designer cost would stay in
    // the list at 0.
    EXPECT_FALSE(item->costs[0]->originalCost);
    ASSERT_EQ(item->costs[0]->costModifiers.size(), 1u);
    EXPECT_EQ(item->costs[0]->costModifiers[0]->length, Length::forCombat);
    // A run-time cost starts from base 0, so the modifier alone gives 0 + 2 = 2.
    EXPECT_EQ(Item2::GetCurrentCost(c.cost, item->costs), 2);

    // The combat's end takes the modifier; the next evaluation drops the spent cost.
    std::erase_if(item->costs[0]->costModifiers,
                  [](const auto& m) { return m->length == Length::forCombat; });
    // The lookup does the pruning, so it has to run before the list is checked for emptiness. The
    // cost is removed before it is looked for, hence -999 for "no such cost" and not 0.
    EXPECT_EQ(Item2::GetCurrentCost(c.cost, item->costs), -999);
    EXPECT_TRUE(item->costs.empty());
  }
}

TEST(Marks, EachMarkLengthMapsToItsCostModifierLength) {
  CombatWorld w;
  Item2* item = w.AddItem("Wand", {0, 0});
  // With a designer energy cost present, all four modifiers join that one cost and can be read
  // back from a single list.
  item->costs = {MakeCost(CostType::energy, 1)};
  for (MarkLength length :
       {MarkLength::whileActive, MarkLength::turns, MarkLength::combats, MarkLength::permanent})
    Item2::ApplyItemStatusEffect(
        *item, GivingEffect(MakeMark(MarkType::AddToEnergyCost, 1, length)), "Rune");
  // Four modifiers remain although all came from "Rune": cost marks add up even when the source
  // repeats. They keep the order in which they were applied, so the expected list mirrors the loop
  // above.
  std::vector<Length> lengths;
  for (const auto& m : item->costs[0]->costModifiers) lengths.push_back(m->length);
  EXPECT_EQ(lengths, (std::vector<Length>{Length::whileActive, Length::forTurn, Length::forCombat,
                                          Length::permanent}));
  // Base 1 plus four modifiers of 1, whatever their length, gives 5.
  EXPECT_EQ(Item2::GetCurrentCost(CostType::energy, item->costs), 5);
}

TEST(Marks, LookupsOnOneItemAndRemovalByKindAndLength) {
  CombatWorld w;
  Item2* item = w.AddItem("Totem", {0, 0});
  // On one item an absent mark reads as -1, whereas the backpack-wide lookup reports -999.
  EXPECT_EQ(item->GetStatusEffectValue(MarkType::disabled), -1);
  EXPECT_FALSE(item->IsLocked());
  EXPECT_TRUE(item->GetStatusEffectPrefabs(MarkType::spawnsEvent).empty());

  // Only this mark carries a template. The second spawnsEvent mark below has none, so the lookup
  // must return the room exactly once.
  auto event = MakeMark(MarkType::spawnsEvent, 0);
  std::vector<std::string> errors;
  auto room = engine::Template::Create("test/Room.json", {{"name", "Room"}}, errors);
  event->prefabs->push_back(room);
  // Kinds and lengths are interleaved so that a removal matching by kind alone, or stopping at the
  // wrong entry, would show in the remaining order.
  item->activeItemStatusEffects = {MakeMark(MarkType::disabled, 2, MarkLength::turns), event,
                                   MakeMark(MarkType::disabled, 5, MarkLength::combats),
                                   MakeMark(MarkType::spawnsEvent, 0)};
  EXPECT_EQ(item->GetStatusEffectValue(MarkType::disabled), 2);
  EXPECT_EQ(item->GetStatusEffectPrefabs(MarkType::spawnsEvent),
            (std::vector<std::shared_ptr<engine::Template>>{room}));

  // Both kind and length must match: the disabled mark of 2 for turns goes, the one of 5 for
  // combats stays, and the rest keep their order.
  item->RemoveStatusEffect(MarkType::disabled, MarkLength::turns);
  EXPECT_EQ(Marks(*item),
            (std::vector<std::pair<MarkType, int>>{
                {MarkType::spawnsEvent, 0}, {MarkType::disabled, 5}, {MarkType::spawnsEvent, 0}}));
  // Every match is removed, not just the first, so both event marks disappear in one call.
  item->RemoveStatusEffect(MarkType::spawnsEvent, MarkLength::whileActive);
  EXPECT_EQ(Marks(*item), (std::vector<std::pair<MarkType, int>>{{MarkType::disabled, 5}}));
  // With the mark of 2 gone, the mark of 5 has become the first match.
  EXPECT_EQ(item->GetStatusEffectValue(MarkType::disabled), 5);
}

TEST(Marks, BackpackWideLookupsCountTheItemsInTheGridInReadingOrder) {
  CombatWorld w;
  Item2* low = w.AddItem("Low", {0, 0});
  // Added after Low but placed one row higher, so it comes first in reading order. Creation order
  // would give the opposite result.
  Item2* high = w.AddItem("High", {1, 1});
  // The last argument keeps this item out of the grid; its marks must not count in any lookup
  // below.
  Item2* loose = w.AddItem("Loose", {5, 5}, {}, {ItemType::Weapon}, false);
  // Absence needs a value of its own because 0 is a valid total, as the next step shows.
  EXPECT_EQ(Item2::GetItemStatusEffectValue(MarkType::conductive), -999);
  EXPECT_FALSE(Item2::GetItemStatusEffectBool(MarkType::conductive));
  EXPECT_TRUE(Item2::GetItemsWithStatusEffect(MarkType::conductive).empty());

  // Amounts of 0 still count as present.
  low->activeItemStatusEffects.push_back(MakeMark(MarkType::conductive, 0));
  high->activeItemStatusEffects.push_back(MakeMark(MarkType::conductive, 0));
  EXPECT_EQ(Item2::GetItemStatusEffectValue(MarkType::conductive), 0);
  EXPECT_TRUE(Item2::GetItemStatusEffectBool(MarkType::conductive));

  high->activeItemStatusEffects.push_back(MakeMark(MarkType::conductive, 3, MarkLength::turns));
  low->activeItemStatusEffects.push_back(MakeMark(MarkType::conductive, 2));
  loose->activeItemStatusEffects.push_back(MakeMark(MarkType::conductive, 100));
  // High holds 0 and 3, Low holds 0 and 2, which makes 5. The 100 on the loose item is left out,
  // and the differing lengths play no part.
  EXPECT_EQ(Item2::GetItemStatusEffectValue(MarkType::conductive), 5) << "every mark, in the grid";
  // High carries two matching marks but is listed once.
  EXPECT_EQ(Item2::GetItemsWithStatusEffect(MarkType::conductive),
            (std::vector<engine::Ref<Item2>>{high, low}));

  // Only items outside the grid carry it: absent.
  loose->activeItemStatusEffects.push_back(MakeMark(MarkType::ductTape, 1));
  EXPECT_EQ(Item2::GetItemStatusEffectValue(MarkType::ductTape), -999);
  EXPECT_FALSE(Item2::GetItemStatusEffectBool(MarkType::ductTape));
}

// A row of three cells with an item on each: the searching item, one destroyed earlier in the
// running sequence (its collider and its child's off, out of the grid) and one destroyed before.
struct DestroyedRow {
  // Must stay the first member: the items below are initialised through Place, which already uses
  // this world.
  CombatWorld w;
  Item2* seeker = Place("Seeker", 0);
  Item2* justDestroyed = Place("Just", 1);
  Item2* longDestroyed = Place("Long", 2);
  engine::BoxCollider2D* childCollider = nullptr;

  DestroyedRow() {
    // The child collider has to exist before the loop, which switches off the colliders of the
    // item and its children together.
    engine::GameObject* part = engine::GameObject::Create("Part", justDestroyed->transform());
    childCollider = part->AddComponent<engine::BoxCollider2D>();
    for (Item2* item : {justDestroyed, longDestroyed}) {
      item->destroyed = true;
      item->itemMovement->inGrid = false;
      for (auto* c : item->gameObject()->GetComponentsInChildren<engine::BoxCollider2D>(true))
        c->SetEnabled(false);
    }
    // The only difference between the two destroyed items. Everything else was set alike, so the
    // return can depend on nothing but this list.
    w.flow->itemsDestroyedInThisEffectSequence.emplace_back(justDestroyed);
  }

  // Puts a tagged grid cell and an item at the same spot, each with its own collider, so a search
  // can meet both. It runs during member initialisation and therefore touches only the world.
  Item2* Place(const std::string& name, int x) {
    engine::GameObject* cell = engine::GameObject::Create("Cell");
    cell->SetTag("GridSquare");
    cell->transform()->SetPosition({float(x), 0, 0});
    cell->AddComponent<engine::BoxCollider2D>();
    cell->AddComponent<game::GridSquare>();
    Item2* item = w.AddItem(name, {float(x), 0});
    item->gameObject()->SetTag("Item");
    item->gameObject()->AddComponent<engine::BoxCollider2D>();
    return item;
  }

  // Searches to the right of the seeker at x = 0 without a distance limit, which covers x = 1 and
  // x = 2. The cells are collected because the call requires it and are then ignored.
  std::vector<std::string> FoundInTheRow() {
    std::vector<engine::Ref<Item2>> items;
    std::vector<engine::Ref<game::GridSquare>> cells;
    seeker->FindItemsAndGridsinArea(items, cells, {Area::right}, Item2::AreaDistance::all);
    std::vector<std::string> names;
    for (const auto& i : items) names.push_back(i->gameObject()->name());
    return names;
  }
};

TEST(Marks, ItemsDestroyedInTheRunningSequenceReturnForAreaSearchesOnly) {
  DestroyedRow r;
  // A live item, one destroyed in this sequence and one destroyed earlier are passed together, so
  // the calls themselves have to tell them apart.
  const std::vector<engine::Ref<Item2>> causes{r.seeker, r.justDestroyed, r.longDestroyed};
  EXPECT_TRUE(r.FoundInTheRow().empty());

  // Opens the brief return; the matching end call below takes the same trigger and causes and must
  // follow once the search is done.
  r.seeker->TemporaryRenableAfterDestroy({ActionTrigger::onDestroy}, causes);
  EXPECT_EQ(r.FoundInTheRow(), std::vector<std::string>{"Just"});
  EXPECT_TRUE(r.justDestroyed->itemMovement->inGrid);
  // Child colliders come back as well, not only the one on the item itself.
  EXPECT_TRUE(r.childCollider->enabled());
  EXPECT_FALSE(r.longDestroyed->itemMovement->inGrid);

  // Puts the returned item back to its destroyed state: out of the grid, with its own and its
  // child's collider off.
  r.seeker->EndTemporaryRenable({ActionTrigger::onDestroy}, causes);
  EXPECT_TRUE(r.FoundInTheRow().empty());
  EXPECT_FALSE(r.justDestroyed->itemMovement->inGrid);
  EXPECT_FALSE(r.childCollider->enabled());
  // A live causing item is left as it was.
  EXPECT_TRUE(r.seeker->itemMovement->inGrid);
  EXPECT_TRUE(r.seeker->gameObject()->GetComponent<engine::BoxCollider2D>()->enabled());
}

}  // namespace
