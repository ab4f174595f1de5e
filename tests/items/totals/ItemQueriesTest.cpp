// The item's tint for selection, phases and reorganisations, and the template and item filters.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backpack/ItemBorderBackground.h"
#include "dungeon/EventButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "tests/support/CombatWorld.h"

namespace {

using combat_test::CombatWorld;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using game::GameManager;
using game::Item2;
using ItemType = Item2::ItemType;
using Rarity = Item2::Rarity;
using Phase = GameManager::InventoryPhase;
using TemplateList = std::vector<std::shared_ptr<engine::Template>>;

// The tints the rules can give. The colours are compared exactly, so these have to match the
// numbers SetColor writes. kBorderGrey is for border pieces only; the body and the preview use the
// other four.
const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kHalfGrey{0.5f, 0.5f, 0.5f, 1};
const Color kDarkGrey{0.2f, 0.2f, 0.2f, 1};
const Color kBorderGrey{0.4f, 0.4f, 0.4f, 1};
// A tint no rule gives, to see that a rule did write.
const Color kUntouched{0.1f, 0.7f, 0.3f, 1};

/// A battle scene with the item under test (with a sprite, a drag preview and one border piece)
/// and a second item.
struct TintWorld {
  CombatWorld w;
  Item2* item = nullptr;
  Item2* other = nullptr;
  engine::SpriteRenderer* body = nullptr;
  engine::SpriteRenderer* preview = nullptr;
  engine::SpriteRenderer* border = nullptr;
  game::Player* player = nullptr;

  TintWorld() {
    w.AddPlayer(40);
    // AddPlayer hands back the player's Status, so the Player component is looked up in the world.
    player = engine::World::FindObjectOfType<game::Player>();
    item = w.AddItem("Sword", {0, 0}, {}, {ItemType::Weapon});
    body = item->gameObject()->AddComponent<engine::SpriteRenderer>();
    // The preview and the parent of the borders are linked into itemMovement by hand, which is
    // where the tint finds them.
    GameObject* previewObject = GameObject::Create("MousePreview", item->transform());
    preview = previewObject->AddComponent<engine::SpriteRenderer>();
    item->itemMovement->mousePreviewRenderer = preview;
    GameObject* borders = GameObject::Create("Borders", item->transform());
    item->itemMovement->itemBackgroundBordersParent = borders->transform();
    other = w.AddItem("Bow", {1, 0}, {}, {ItemType::Bow});
    // An energy cost the player can pay, so the item is usable whatever the usability rules.
    auto energy = std::make_shared<Item2::Cost>();
    energy->baseValue = 1;
    item->costs.push_back(energy);
    w.engine.Step(1);  // start-up, which builds the border of an item in the grid afresh
    // Made after the step, so that the start-up build of the border can't replace it.
    border =
        GameObject::Create("Border", borders->transform())->AddComponent<engine::SpriteRenderer>();
    // The neutral state from which the cases start: backpack open, nothing selected and no
    // reorganisation.
    w.director->inventoryPhase = Phase::open;
    // Set last, so that nothing in the set-up can paint over it. A renderer that SetColor skips
    // still shows this tint afterwards.
    body->color = preview->color = border->color = kUntouched;
  }
};

// The arrange function changes a ready TintWorld just before SetColor runs. The body and the
// preview must both end up in the expected colour.
struct TintCase {
  std::string name;
  std::function<void(TintWorld&)> arrange;
  Color expected;
};

// The rules overlap, and the cases fix which one wins. The item being reorganised and the sorting
// of the tutorial chest win over a selection that would otherwise grey the item, and red for the
// selected item wins over its being comboable.
TEST(ItemTint, BodyAndPreviewFollowSelectionPhasesAndReorganisations) {
  // Sets all that a choice needs: the button with its types, the director's link to it and the
  // phase. With the phase alone the item stays white, as a later case shows.
  auto eventButton = [](TintWorld& t, std::vector<ItemType> required) {
    auto* button = GameObject::Create("Choice")->AddComponent<game::EventButton>();
    button->requiredItemType = std::move(required);
    t.w.director->eventButton = button;
    t.w.director->inventoryPhase = Phase::choose;
  };
  const std::vector<TintCase> cases = {
      {"neutral", [](TintWorld&) {}, kWhite},
      {"selected for a combo", [](TintWorld& t) { t.w.flow->selectedItem = t.item; }, kRed},
      {"selected and comboable stays red",
       [](TintWorld& t) {
         t.w.flow->selectedItem = t.item;
         t.item->canBeComboed = true;
       },
       kRed},
      {"another item selected, comboable", [](TintWorld& t) { t.w.flow->selectedItem = t.other; },
       kWhite},
      {"another item selected, not comboable",
       [](TintWorld& t) {
         // Both lines are needed: canBeComboed starts out true, so selecting another item alone
         // leaves this one white.
         t.w.flow->selectedItem = t.other;
         t.item->canBeComboed = false;
       },
       kHalfGrey},
      {"the reorganise item is white whatever else holds",
       [](TintWorld& t) {
         // These two lines alone would give half grey, so white here shows that the reorganise
         // item comes first.
         t.w.flow->selectedItem = t.other;
         t.item->canBeComboed = false;
         t.w.director->reorgnizeItem = t.item->gameObject();
       },
       kWhite},
      {"sorting the tutorial chest shows every item usable",
       [](TintWorld& t) {
         auto* tutorial = GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
         tutorial->tutorialSequence = game::TutorialManager::TutorialSequence::organizeChest;
         // The item reads the tutorial through its own pointer, so the case sets it directly.
         t.item->tutorialManager = tutorial;
         t.w.flow->selectedItem = t.other;
         t.item->canBeComboed = false;
       },
       kWhite},
      {"a choice asking for other types", [&](TintWorld& t) { eventButton(t, {ItemType::Bow}); },
       kDarkGrey},
      {"a choice asking for one of its types",
       [&](TintWorld& t) {
         // One shared type is enough: the item is a weapon and no bow, and still counts.
         eventButton(t, {ItemType::Bow, ItemType::Weapon});
       },
       kWhite},
      {"a choice taking any item", [&](TintWorld& t) { eventButton(t, {ItemType::Any}); }, kWhite},
      {"a choice without its button is no choice",
       [](TintWorld& t) { t.w.director->inventoryPhase = Phase::choose; }, kWhite},
      {"a special reorganisation of other items",
       [](TintWorld& t) {
         // Only the listed items stay white. With an empty list the reorganisation limits nothing,
         // as a case further down shows.
         t.w.director->inSpecialReorg = true;
         t.w.director->itemsForSpecialReorganization = {t.other->gameObject()};
       },
       kDarkGrey},
      {"a special reorganisation of this item",
       [](TintWorld& t) {
         t.w.director->inSpecialReorg = true;
         t.w.director->itemsForSpecialReorganization = {t.other->gameObject(),
                                                        t.item->gameObject()};
       },
       kWhite},
      {"a special reorganisation without items",
       [](TintWorld& t) { t.w.director->inSpecialReorg = true; }, kWhite},
      {"locked backpack, usable item",
       [](TintWorld& t) { t.w.director->inventoryPhase = Phase::locked; }, kWhite},
      {"move in combat, usable item",
       [](TintWorld& t) { t.w.director->inventoryPhase = Phase::inCombatMove; }, kWhite},
  };
  // A new world for each case, because arrange leaves its selection, phase and lists behind.
  for (const TintCase& c : cases) {
    TintWorld t;
    c.arrange(t);
    t.item->SetColor();
    EXPECT_EQ(t.body->color, c.expected) << c.name;
    EXPECT_EQ(t.preview->color, c.expected) << c.name;
  }
}

// A piece turns grey only when three things hold together: a special reorganisation is running, it
// has items to place, and the piece lies outside its areas. If one of them fails, the piece gets
// the colour stored on it, or keeps its tint if none is stored.
TEST(ItemTint, BorderPiecesGreyOutsideTheReorganisationAreasElseTheirStoredColour) {
  const Color cellColour{0.3f, 0.6f, 0.9f, 1};
  struct Case {
    std::string name;
    bool reorganising;
    bool itemsToPlace;
    std::vector<engine::Vec2> areas;
    bool stored;
    Color expected;
  };
  const std::vector<Case> cases = {
      {"outside the areas", true, true, {{3, 3}}, true, kBorderGrey},
      {"inside the areas", true, true, {{3, 3}, {0, 0}}, true, cellColour},
      {"no items to place", true, false, {{3, 3}}, true, cellColour},
      {"no reorganisation", false, true, {{3, 3}}, true, cellColour},
      {"a piece without a stored colour keeps its tint", false, false, {}, false, kUntouched},
  };
  for (const Case& c : cases) {
    TintWorld t;
    // One cell under the item at (0, 0) and one away from it at (3, 3). With only (3, 3) as an
    // area the border lies outside, and adding (0, 0) brings it inside.
    for (engine::Vec2 at : {engine::Vec2{0, 0}, engine::Vec2{3, 3}}) {
      GameObject* cell = GameObject::Create("Cell");
      cell->SetTag("GridSquare");
      cell->transform()->SetPosition({at.x, at.y, 0});
    }
    // The stored colour sits in a component of its own. Without that component there is nothing to
    // go back to, and the piece must stay kUntouched.
    if (c.stored)
      t.border->gameObject()->AddComponent<game::ItemBorderBackground>()->storedColor = cellColour;
    t.w.director->inSpecialReorg = c.reorganising;
    t.w.director->areasForSpecialReorganization = c.areas;
    // Lists the item itself, so the body isn't greyed by the reorganisation. For the border it
    // only matters that the list has something in it.
    if (c.itemsToPlace) t.w.director->itemsForSpecialReorganization = {t.item->gameObject()};
    t.item->SetColor();
    EXPECT_EQ(t.border->color, c.expected) << c.name;
  }
}

// One call has to give each item its own result: red for the selected one, half grey for the one
// that can't be combined with it.
TEST(ItemTint, AllItemColorsTintsEveryItem) {
  TintWorld t;
  auto* otherBody = t.other->gameObject()->AddComponent<engine::SpriteRenderer>();
  otherBody->color = kUntouched;
  t.w.flow->selectedItem = t.other;
  t.item->canBeComboed = false;
  Item2::SetAllItemColors();
  EXPECT_EQ(t.body->color, kHalfGrey);
  EXPECT_EQ(otherBody->color, kRed);
}

// ---- Filters ----

std::shared_ptr<engine::Template> ItemTemplate(const std::string& name, nlohmann::json fields,
                                               bool withItem = true) {
  nlohmann::json root{{"name", name}};
  // Without an item the template has only a name. Fields left out of an item take their defaults,
  // which the filters must see as well.
  if (withItem) root["components"] = {{{"type", "Item2"}, {"fields", std::move(fields)}}};
  std::vector<std::string> errors;
  auto t = engine::Template::Create("templates/items/" + name + ".json", root, errors);
  // A template that can't be built reports its errors here, but the test goes on with a null
  // pointer.
  EXPECT_TRUE(t) << ::testing::PrintToString(errors);
  return t;
}

// Reads every entry without a null check, so a filter that let the null entry of the input through
// would not get past this.
std::vector<std::string> Names(const TemplateList& list) {
  std::vector<std::string> out;
  for (const auto& t : list) out.push_back(t->name());
  return out;
}

TEST(ItemFilters, TemplateFiltersKeepInputOrderAndLeaveTheInputAlone) {
  engine::Engine engine;
  const TemplateList list = {
      ItemTemplate("Gem Bow", {{"itemType", {"Bow", "Gem"}}, {"rarity", "Rare"}}),
      ItemTemplate("Plain", nlohmann::json::object()),  // defaults: a common weapon
      ItemTemplate("Scenery", nullptr, false),          // no item at all
      ItemTemplate("Ruby", {{"itemType", {"Gem"}}, {"rarity", "Legendary"}}),
      ItemTemplate("Sword", {{"itemType", {"Weapon"}}, {"rarity", "Rare"}}),
      nullptr,
  };
  // Copies the pointers, so the check after each filter notices an entry that was removed, added
  // or moved.
  const TemplateList original = list;
  using Names_ = std::vector<std::string>;
  struct Case {
    std::string name;
    std::function<TemplateList(const TemplateList&)> filter;
    Names_ expected;
  };
  // The results follow the input and not the order of the request: asking for Legendary and Common
  // gives "Plain" before "Ruby". "Gem Bow" has two types and is found by either of them. The null
  // entry and the template without an item appear in no result.
  const std::vector<Case> cases = {
      {"of a type",
       [](const TemplateList& l) { return Item2::GetItemOfType(ItemType::Gem, l); },
       {"Gem Bow", "Ruby"}},
      {"of the default type",
       [](const TemplateList& l) { return Item2::GetItemOfType(ItemType::Weapon, l); },
       {"Plain", "Sword"}},
      {"of no listed type",
       [](const TemplateList& l) { return Item2::GetItemOfType(ItemType::Curse, l); },
       {}},
      {"sharing a type",
       [](const TemplateList& l) {
         return Item2::GetItemOfTypes({ItemType::Weapon, ItemType::Bow}, l);
       },
       {"Gem Bow", "Plain", "Sword"}},
      {"sharing a type of an empty list",
       [](const TemplateList& l) { return Item2::GetItemOfTypes({}, l); },
       {}},
      {"of a rarity",
       [](const TemplateList& l) { return Item2::GetItemOfRarity(Rarity::Rare, l); },
       {"Gem Bow", "Sword"}},
      {"of the default rarity",
       [](const TemplateList& l) { return Item2::GetItemOfRarity(Rarity::Common, l); },
       {"Plain"}},
      {"of listed rarities",
       [](const TemplateList& l) {
         return Item2::GetItemsOfRarities({Rarity::Legendary, Rarity::Common}, l);
       },
       {"Plain", "Ruby"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(c.filter(list)), c.expected) << c.name;
    EXPECT_EQ(list, original) << c.name;
    // An empty input is no error and gives an empty result.
    EXPECT_TRUE(c.filter({}).empty()) << c.name << " on an empty list";
  }
}

// With no item of the type the answer is null. Otherwise it is the earliest one still alive, and
// the type may stand anywhere in the item's list: "Bow Gem" has it second.
TEST(ItemFilters, SingleObjectOfTypeIsTheFirstLiveItemHoldingIt) {
  CombatWorld w;
  EXPECT_EQ(Item2::FindSingleObjectOfType(ItemType::Gem), nullptr);
  Item2* gone = w.AddItem("Old Gem", {0, 0}, {}, {ItemType::Gem});
  Item2* first = w.AddItem("Bow Gem", {1, 0}, {}, {ItemType::Bow, ItemType::Gem});
  w.AddItem("Second Gem", {2, 0}, {}, {ItemType::Gem});
  // No step follows, so the search itself must already pass over the destroyed item, which would
  // otherwise come first.
  engine::Destroy(gone->gameObject());
  EXPECT_EQ(Item2::FindSingleObjectOfType(ItemType::Gem), first);
  EXPECT_EQ(Item2::FindSingleObjectOfType(ItemType::Curse), nullptr);
}

// The names differ in "Variant", "(Clone)" and "(1)" but share one key, and that makes the items
// copies of each other. "Axe" has another key, and the loose "Sword" fails because it isn't in the
// grid. The probe itself needs no place in the grid.
TEST(ItemFilters, CopiesShareTheKeyAndLieInTheGrid) {
  CombatWorld w;
  Item2* probe = w.AddItem("Sword Variant", {9, 9}, {}, {ItemType::Weapon}, false);
  Item2* placed = w.AddItem("Sword(Clone)", {0, 0});
  Item2* numbered = w.AddItem("Sword (1)", {1, 0});
  Item2* loose = w.AddItem("Sword", {5, 5}, {}, {ItemType::Weapon}, false);
  Item2* axe = w.AddItem("Axe", {2, 0});
  Item2* gone = w.AddItem("Sword", {3, 0});
  // The order differs from the order of creation, so the result shows which one it follows. The
  // references are taken before the destruction, so the list holds one whose item is gone.
  const std::vector<Ref<Item2>> items{axe, numbered, loose, gone, placed};
  engine::Destroy(gone->gameObject());

  const auto copies = Item2::GetAllItemsCopies(*probe, items);
  // Input order: "numbered" stands before "placed" in the list, although it was created later.
  EXPECT_EQ(copies, (std::vector<Ref<Item2>>{numbered, placed}));
  // The destroyed item is left out of the result but not removed from the caller's list.
  EXPECT_EQ(items.size(), 5u);
  EXPECT_TRUE(Item2::GetAllItemsCopies(*probe, {}).empty());
}

}  // namespace
