// Item keys, charges and the random template draws.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/GameFlowManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "progression/RunType.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"

namespace {

using engine::GameObject;
using game::Item2;
using ActionTrigger = Item2::Trigger::ActionTrigger;
using ItemType = Item2::ItemType;
using TemplateList = std::vector<std::shared_ptr<engine::Template>>;

// The rows pin the order of the steps: the text from the bracket on goes first, then the text from
// a variant word on. For "Axe variant Variant" the lower-case spelling starts at 4 and the capital
// one at 12, so the cut falls at 12 and the trimmed rest is "AXE VARIANT".
TEST(ItemKey, CutsSuffixAndVariantThenTrimsAndUpperCases) {
  struct Case {
    std::string name, key;
  };
  const std::vector<Case> cases = {
      {"Rusty Sword", "RUSTY SWORD"},
      {"Rusty Sword(Clone)", "RUSTY SWORD"},
      {"Rusty Sword (1)", "RUSTY SWORD"},
      {"  Rusty Sword  ", "RUSTY SWORD"},
      {"Sword Variant", "SWORD"},
      {"Sword variant big variant", "SWORD"},  // the first of two equal spellings
      {"Axe variant Variant", "AXE VARIANT"},  // the later-appearing spelling decides
      {"Axe Variant variant", "AXE VARIANT"},
      {"Bow Variant(Clone)", "BOW"},
      {"Staff (Variant)", "STAFF"},  // the variant lies in the dropped suffix
      {"", ""},
  };
  // Streaming the input name tells which row failed, since all rows share this line.
  for (const Case& c : cases) EXPECT_EQ(Item2::GetDisplayName(c.name), c.key) << c.name;
}

TEST(ItemTypes, ShareNeedsACommonTypeAndANonEmptyFirstList) {
  // An empty first list shares nothing, even when the second one holds Any.
  EXPECT_FALSE(Item2::ShareItemTypes({}, {ItemType::Weapon, ItemType::Any}));
  EXPECT_FALSE(Item2::ShareItemTypes({ItemType::Bow}, {}));
  EXPECT_FALSE(Item2::ShareItemTypes({ItemType::Bow}, {ItemType::Arrow}));
  // Any is only a type here; it is the callers that read it as a wildcard.
  EXPECT_FALSE(Item2::ShareItemTypes({ItemType::Bow}, {ItemType::Any}));
  EXPECT_TRUE(
      Item2::ShareItemTypes({ItemType::Bow, ItemType::Gem}, {ItemType::Arrow, ItemType::Gem}));
}

TEST(ItemTypes, AllTypesExcludingRemovesTheListedOnes) {
  // A null pointer means that nothing is excluded, so this is the complete list.
  std::vector<ItemType> all = Item2::GetAllItemTypesExcluding(nullptr);
  // The count is tied to the ItemType list: a new type changes this number and the 33 below, and
  // one placed at either end changes the front and back checks too.
  ASSERT_EQ(all.size(), 36u);
  EXPECT_EQ(all.front(), ItemType::Any);
  EXPECT_EQ(all.back(), ItemType::Core);
  std::vector<ItemType> excluded{ItemType::Any, ItemType::Core, ItemType::Gem};
  std::vector<ItemType> rest = Item2::GetAllItemTypesExcluding(&excluded);
  // 36 types less the 3 excluded.
  EXPECT_EQ(rest.size(), 33u);
  for (ItemType t : excluded) EXPECT_EQ(std::count(rest.begin(), rest.end(), t), 0);
  EXPECT_EQ(rest.front(), ItemType::Grid);
}

/// A scene with a combat flow held inside a resolution, so raised events wait in its queue.
class ItemLife : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts with its own engine.
  engine::Engine engine;
  // Borrowed from the Flow object that SetUp creates; the fixture never deletes it.
  game::GameFlowManager* flow = nullptr;

  void SetUp() override {
    // Paired with StopCapture in TearDown, so capturing does not run on into the next test.
    engine::Log::StartCapture();
    flow = GameObject::Create("Flow")->AddComponent<game::GameFlowManager>();
    // Set by hand and not cleared by any test here, which lets the tests count
    // queuedConsiderations right after a call.
    flow->isCheckingEffects = true;
  }
  void TearDown() override { engine::Log::StopCapture(); }

  // No frame is run here, so the item has not been through its start-up yet. A test that needs it
  // calls Step or StartProperties itself; the others set the fields they need by hand.
  Item2* MakeItem(const std::string& name, std::vector<ItemType> types = {ItemType::Weapon}) {
    auto* item = GameObject::Create(name)->AddComponent<Item2>();
    item->itemType = std::move(types);
    return item;
  }
  // The template has nothing but a name, which is enough to tell the draws apart.
  std::shared_ptr<engine::Template> MakeTemplate(const std::string& name) {
    std::vector<std::string> errors;
    auto t = engine::Template::Create("templates/items/" + name + ".json",
                                      nlohmann::json{{"name", name}}, errors);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failure is recorded
    // with its errors and the null pointer still goes back to the caller.
    EXPECT_TRUE(t) << ::testing::PrintToString(errors);
    return t;
  }
};

TEST_F(ItemLife, FullChargeFiresOnceWithTheChargedItemAsCause) {
  struct Case {
    int32_t current, gain, left;
    bool fires;
  };
  // Capacity is 3 in every row. 2 + 7 = 9 leaves 6, which is still above 3, yet only one event is
  // due. In the last row 2 + 2147483647 does not fit in 32 bits: the sum has to stop at 2147483647
  // before 3 is taken off, leaving 2147483644 rather than a wrapped negative number.
  const std::vector<Case> cases = {
      {2, 1, 0, true},   // exactly full
      {2, 7, 6, true},   // far past full: once, surplus kept
      {0, 2, 2, false},  // not yet full
      {1, -1, 0, false},
      {2, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max() - 3, true},
  };
  // Never charged; it is there so that the cause check has a wrong item to tell apart from the
  // right one.
  Item2* other = MakeItem("Other");
  for (const Case& c : cases) {
    Item2* item = MakeItem("Battery");
    item->charges = 3;
    // Written directly because no frame has run; the start-up would reset the count to 0.
    item->currentCharges = c.current;
    // The queue is shared by all rows, so events of the previous row must go before this one is
    // counted.
    flow->queuedConsiderations.clear();
    item->AddCharge(c.gain);
    EXPECT_EQ(item->currentCharges, c.left) << c.current << "+" << c.gain;
    if (!c.fires) {
      EXPECT_TRUE(flow->queuedConsiderations.empty()) << c.current << "+" << c.gain;
      continue;
    }
    // Fatal on purpose: front() on an empty queue would be undefined.
    ASSERT_EQ(flow->queuedConsiderations.size(), 1u) << c.current << "+" << c.gain;
    const auto& raised = flow->queuedConsiderations.front();
    EXPECT_EQ(raised.trigger, ActionTrigger::onFullCharge);
    EXPECT_EQ(raised.item.Get(), item);
    EXPECT_NE(raised.item.Get(), other);
    EXPECT_FALSE(raised.stats.has_value());
  }
}

TEST_F(ItemLife, ItemWithoutChargesIgnoresAddCharge) {
  Item2* item = MakeItem("Rock");
  // The default of -999 marks an item without charges, and the rest of the test rests on it.
  ASSERT_EQ(item->charges, -999);
  for (int32_t start : {-999, 0, 5}) {
    item->currentCharges = start;
    item->AddCharge(1);
    // Large enough to lift even the -999 start above zero, so a gain that slipped through would
    // show in every round.
    item->AddCharge(2000);
    EXPECT_EQ(item->currentCharges, start);
  }
  EXPECT_TRUE(flow->queuedConsiderations.empty());
}

TEST_F(ItemLife, StartUpSetsKeyChargesAndCachesAtTheFirstFrame) {
  // Carries both endings, so the key needs the bracket cut and the variant cut together.
  GameObject* g = GameObject::Create("Ember Wand Variant(Clone)");
  auto* sprite = g->AddComponent<engine::SpriteRenderer>();
  auto* item = g->AddComponent<Item2>();
  item->charges = 4;
  // Adding the component does not start it; the count keeps its default until the first frame.
  EXPECT_EQ(item->currentCharges, -999);
  engine.Step(1);
  EXPECT_EQ(item->displayName, "EMBER WAND");
  EXPECT_EQ(item->currentCharges, 0);
  EXPECT_TRUE(item->canBeComboed);
  EXPECT_EQ(item->spriteRenderer.Get(), sprite);
  EXPECT_EQ(item->gameFlowManager.Get(), flow);
  // Without a run variant no bonus modifier is added.
  EXPECT_TRUE(item->appliedModifiers.empty());
  // Charging now counts from the fresh start.
  item->AddCharge(4);
  // 0 + 4 reaches the capacity of 4 and leaves 0. Counting from -999 would have given -995 and no
  // event.
  EXPECT_EQ(item->currentCharges, 0);
  ASSERT_EQ(flow->queuedConsiderations.size(), 1u);
  EXPECT_EQ(flow->queuedConsiderations.front().item.Get(), item);
}

TEST_F(ItemLife, RunVariantBonusDamageIsAddedOnceForAWeaponList) {
  using Property = game::RunType::RunProperty;
  auto* runs = GameObject::Create("Runs")->AddComponent<game::RunTypeManager>();
  runs->runType = std::make_shared<game::RunType>();
  auto bonus = std::make_shared<Property>();
  bonus->type = Property::Type::bonusDamage;
  bonus->value = 25;
  // The manager holds the same shared object as the test, so changing bonus->itemTypes in the loop
  // changes what the next item reads at its start-up.
  runs->runProperties = {bonus};

  struct Case {
    std::vector<ItemType> propertyTypes;
    bool reloaded;
    size_t modifiers;
  };
  // The property's list is tested, not the item's own types (the item is a Gem throughout).
  const std::vector<Case> cases = {
      {{ItemType::Weapon}, false, 1},
      {{ItemType::Bow, ItemType::Weapon}, false, 1},
      {{ItemType::Bow}, false, 0},
      {{ItemType::Weapon}, true, 1},  // the saved run modifier is not doubled
  };
  for (const Case& c : cases) {
    bonus->itemTypes = c.propertyTypes;
    Item2* item = MakeItem("Gem", {ItemType::Gem});
    if (c.reloaded) {
      auto saved = std::make_shared<Item2::Modifier>();
      // This stand-alone modifier has a name but no effects, which is why the loop leaves before
      // the effect checks for a reloaded row.
      saved->name = "Run modifier";
      item->appliedModifiers = {saved};
    }
    // The item's start-up runs in this frame and reads the run properties.
    engine.Step(1);
    ASSERT_EQ(item->appliedModifiers.size(), c.modifiers);
    if (c.modifiers == 0 || c.reloaded) continue;
    const auto& m = item->appliedModifiers.front();
    EXPECT_EQ(m->name, "Run modifier");
    EXPECT_EQ(m->length, Item2::Modifier::Length::permanent);
    ASSERT_EQ(m->effects.size(), 1u);
    EXPECT_EQ(m->effects[0]->type, Item2::Effect::Type::Damage);
    // The property holds a percentage: 25 becomes the factor 0.25.
    EXPECT_FLOAT_EQ(m->effects[0]->value, 0.25f);
    EXPECT_EQ(m->effects[0]->mathematicalType, Item2::Effect::MathematicalType::multiplicative);
  }
}

TEST_F(ItemLife, StartPropertiesFillsOnlyEmptyDesignerFields) {
  using Modifier = Item2::Modifier;
  Item2* item = MakeItem("Fire Sword Variant(Clone)");
  auto fresh = std::make_shared<Item2::LimitedUses>();
  // Only the limit is set; currentValue keeps its default, which the call has to replace with 3.
  fresh->value = 3;
  auto saved = std::make_shared<Item2::LimitedUses>();
  saved->value = 3;
  saved->currentValue = 1;  // uses left kept from a saved run
  item->usesLimits = {fresh, saved};
  auto effect = std::make_shared<Item2::CombattEffect>();
  effect->trigger = std::make_shared<Item2::Trigger>();
  auto filled = std::make_shared<Item2::CombattEffect>();
  filled->trigger = std::make_shared<Item2::Trigger>();
  filled->trigger->areas = {Item2::Area::adjacent};
  filled->trigger->types = {ItemType::Gem};
  item->combatEffects = {effect, filled};

  // Has neither name nor origin, so it counts as the item's own. Its forTurn length is set to show
  // that it gets overwritten with permanent.
  auto own = std::make_shared<Modifier>();
  own->trigger = std::make_shared<Item2::Trigger>();
  own->lengthForThisModifier = Modifier::Length::forTurn;
  // Already has a name and origin, as a modifier received from another item would, so its length
  // must survive too.
  auto handed = std::make_shared<Modifier>();
  handed->trigger = std::make_shared<Item2::Trigger>();
  handed->name = "Blessing";
  handed->origin = "HOLY CHARM";
  handed->lengthForThisModifier = Modifier::Length::forCombat;
  item->modifiers = {own, handed};

  auto give = std::make_shared<Item2::AddModifier>();
  give->trigger = std::make_shared<Item2::Trigger>();
  give->lengthForThisModifier = Modifier::Length::forTurn;
  give->modifier = std::make_shared<Modifier>();
  give->modifier->trigger = std::make_shared<Item2::Trigger>();
  // Unlike the origin of a modifier in the item's own list, this one is replaced by the giving
  // item's key.
  give->modifier->origin = "stale";
  item->addModifiers = {give};

  item->StartProperties();

  EXPECT_EQ(fresh->currentValue, 3.0f);
  // Refilling this to 3 would hand back spent uses on every load.
  EXPECT_EQ(saved->currentValue, 1.0f);
  EXPECT_EQ(effect->trigger->areas, std::vector<Item2::Area>{Item2::Area::self});
  EXPECT_EQ(effect->trigger->types, std::vector<ItemType>{ItemType::Any});
  EXPECT_EQ(filled->trigger->areas, std::vector<Item2::Area>{Item2::Area::adjacent});
  EXPECT_EQ(filled->trigger->types, std::vector<ItemType>{ItemType::Gem});

  EXPECT_EQ(own->name, "FIRE SWORD");
  EXPECT_EQ(own->origin, "self");
  EXPECT_EQ(own->lengthForThisModifier, Modifier::Length::permanent);
  // The test never sets this list, and the check reads through it, so the call must leave a list
  // there.
  EXPECT_EQ(*own->areasToModify, std::vector<Item2::Area>{Item2::Area::self});
  EXPECT_EQ(*own->typesToModify, std::vector<ItemType>{ItemType::Any});
  EXPECT_EQ(own->trigger->types, std::vector<ItemType>{ItemType::Any});
  EXPECT_EQ(handed->name, "Blessing");
  EXPECT_EQ(handed->origin, "HOLY CHARM");
  EXPECT_EQ(handed->lengthForThisModifier, Modifier::Length::forCombat);

  EXPECT_EQ(give->trigger->areas, std::vector<Item2::Area>{Item2::Area::self});
  EXPECT_EQ(give->modifier->trigger->areas, std::vector<Item2::Area>{Item2::Area::self});
  EXPECT_EQ(*give->modifier->areasToModify, std::vector<Item2::Area>{Item2::Area::self});
  EXPECT_EQ(*give->modifier->typesToModify, std::vector<ItemType>{ItemType::Any});
  EXPECT_EQ(give->modifier->name, "FIRE SWORD");
  EXPECT_EQ(give->modifier->origin, "FIRE SWORD");
  // Taken from the AddModifier around it; the inner modifier was given no length of its own.
  EXPECT_EQ(give->modifier->lengthForThisModifier, Modifier::Length::forTurn);
}

TEST_F(ItemLife, FilterByTypesKeepsInputOrderAndSkipsGoneItems) {
  Item2* bow = MakeItem("Bow", {ItemType::Bow});
  Item2* sword = MakeItem("Sword", {ItemType::Weapon});
  Item2* gem = MakeItem("Gem", {ItemType::Gem, ItemType::Weapon});
  Item2* gone = MakeItem("Gone", {ItemType::Weapon});
  std::vector<engine::Ref<Item2>> items{gem, bow, gone, sword};
  // The entry stays in the list after the frame, but its reference no longer leads to a live item.
  engine::Destroy(gone->gameObject());
  engine.Step(1);
  auto found = Item2::FilterByTypes({ItemType::Weapon}, items);
  // The gem matches through its second type and stays ahead of the sword, as in the input.
  EXPECT_EQ(found, (std::vector<engine::Ref<Item2>>{gem, sword}));
  // The input keeps all four entries, the dead one included; the result is a separate list.
  EXPECT_EQ(items.size(), 4u);
}

TEST_F(ItemLife, DrawsComeFromTheListAndRemoveOnlyTheDrawnEntry) {
  TemplateList list{MakeTemplate("A"), MakeTemplate("B"), MakeTemplate("C")};
  // Copies the pointers, not the templates, so the comparisons below are by identity.
  const TemplateList original = list;
  // A fixed seed makes the draws repeatable. With even odds, the chance of missing one of three
  // entries in 60 draws is about 3 * (2/3)^60, far below one in a billion.
  engine::Random::InitState(7);
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 60; ++i) {
    auto t = Item2::ChooseRandomFromList(list);
    auto at = std::find(original.begin(), original.end(), t);
    // Must be fatal, as the end position would index past the three counters.
    ASSERT_NE(at, original.end());
    ++seen[static_cast<size_t>(at - original.begin())];
  }
  EXPECT_EQ(list, original);
  for (int n : seen) EXPECT_GT(n, 0);

  TemplateList drawn;
  while (!list.empty()) {
    size_t before = list.size();
    auto t = Item2::ChooseRandomAndRemoveFromList(list);
    ASSERT_TRUE(t);
    EXPECT_EQ(list.size(), before - 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), t), 0);
    drawn.push_back(t);
  }
  // The draw order is random, so both lists are sorted by pointer; the order itself means nothing,
  // it only has to be the same on both sides.
  std::sort(drawn.begin(), drawn.end());
  TemplateList sorted = original;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(drawn, sorted);
}

TEST_F(ItemLife, EmptyListFallsBackToTheSpawnPool) {
  // Not passed to the draws, which have to find it in the scene themselves.
  auto* director = GameObject::Create("Director")->AddComponent<game::GameManager>();
  auto pooled = MakeTemplate("Pooled");
  // A single entry makes the result certain without a seed.
  director->itemsToSpawn = {pooled};
  TemplateList empty;
  EXPECT_EQ(Item2::ChooseRandomFromList(empty), pooled);
  EXPECT_EQ(Item2::ChooseRandomAndRemoveFromList(empty), pooled);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(director->itemsToSpawn.size(), 1u);  // the pool is drawn from, never emptied
}

TEST_F(ItemLife, BothListsEmptyDrawNothing) {
  TemplateList empty;
  // No run director at all.
  EXPECT_EQ(Item2::ChooseRandomFromList(empty), nullptr);
  EXPECT_EQ(Item2::ChooseRandomAndRemoveFromList(empty), nullptr);
  // A run director whose pool is empty.
  GameObject::Create("Director")->AddComponent<game::GameManager>();
  // Now the director is found but has nothing to offer, so the fallback must check for an empty
  // pool before picking from it.
  EXPECT_EQ(Item2::ChooseRandomFromList(empty), nullptr);
  EXPECT_EQ(Item2::ChooseRandomAndRemoveFromList(empty), nullptr);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
