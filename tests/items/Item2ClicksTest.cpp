// What a tap's action does by phase: the use, the item choice of a room event, the potion options
// and the carving removal at a store.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/EventButton.h"
#include "dungeon/MapManager.h"
#include "dungeon/Store.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerEvents.h"
#include "items/ContextMenuButtonAndCost.h"
#include "items/ContextMenuManager.h"
#include "items/StackableItem.h"
#include "progression/Player.h"
#include "tests/backpack/PackWorld.h"

namespace {

using namespace pack_world;
using engine::Ref;
using game::CharacterName;
using game::EventButton;
using Option = game::ContextMenuButtonType;
using BattlePhase = game::GameFlowManager::BattlePhase;
using Requirement = EventButton::Requirements;
using ItemType = Item2::ItemType;
using Property = game::DungeonEvent::EventProperty::Type;
using MarkType = Item2::ItemStatusEffect::Type;

// Adds builders for gold piles, menu options and animators to the pack world, and readers for the
// look, the shake, the log and the object names. A test sets up items and the phase, calls one
// click entry point on the tapped item, then reads the item, the director and the flow. Each table
// test calls Rebuild before it sets up a row, because rows expect exact gold totals, grid counts
// and log lines that an earlier row would spoil.
class Clicks : public PackWorld {
 public:
  /// The player's gold, in a pile far from the backpack.
  void GiveGold(int amount) {
    // The pile is an object in the world and not a number on the director, so a table test has to
    // create it after Rebuild. The gold checks then read the total back through the director's
    // GetCurrentGold.
    GameObject* g = GameObject::Create("Gold");
    g->transform()->SetPosition({20, 20, 0});
    // The type has to be replaced, since a fresh Item2 is a Weapon.
    g->AddComponent<Item2>()->itemType = {ItemType::Gold};
    auto* gold = g->AddComponent<game::StackableItem>();
    gold->real = true;
    gold->amount = amount;
  }
  // The movement component and the item sit on the same object, so either one leads to the other.
  // The argument is used without a null check.
  static Item2* ItemOf(ItemMovement* m) { return m->gameObject()->GetComponent<Item2>(); }
  // Returns the shared pointer itself, so comparing two looks asks whether they are the same
  // sprite object. It is null for an item whose renderer was given no sprite, which the mixing
  // test relies on.
  static std::shared_ptr<engine::Sprite> LookOf(ItemMovement* m) {
    return m->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite;
  }
  // Options are appended, so the order of the calls is the order in the item's list. That matters
  // when an item carries two potion options. The option gets no cost entries of its own.
  static void AddOption(ItemMovement* m, Option type) {
    auto option = std::make_shared<game::ContextMenuButtonAndCost>();
    option->type = type;
    ItemOf(m)->contextMenuOptions.push_back(option);
  }
  /// An item whose refusal shake can be seen on its animator.
  static void GiveAnimator(ItemMovement* m) {
    // One layer with two one-second states is enough: Shaken only needs to tell itemShake from
    // some other state.
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorController::Layer layer;
    for (const char* name : {"idle", "itemShake"}) {
      engine::AnimatorController::State state;
      state.name = name;
      state.length = 1;
      layer.states.push_back(state);
    }
    controller->layers.push_back(layer);
    auto* animator = m->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(controller);
    // The movement component keeps its own pointer to the animator, and Shaken reads that pointer.
    // Adding the component to the object without this assignment would make every shake check
    // answer false.
    m->animator = animator;
  }
  // Answers false for an item without an animator, so a test that expects no shake proves
  // something only after GiveAnimator.
  static bool Shaken(ItemMovement* m) {
    return m->animator && m->animator->CurrentStateInfo(0).IsName("itemShake");
  }
  // Only the value is filled in; the trigger stays null and the other effect fields keep their
  // defaults. Every call makes a new object, so a test can follow one effect by its pointer.
  static std::shared_ptr<Item2::CombattEffect> Effect(float value) {
    auto e = std::make_shared<Item2::CombattEffect>();
    e->effect = std::make_shared<Item2::Effect>();
    e->effect->value = value;
    return e;
  }
  // Looks for the text anywhere in any captured line. A row that expects no message needs a log
  // without the lines of earlier rows: in the carving table the ten-gold row logs the coin offer
  // and the row after it must not find one.
  bool Logged(const std::string& part) const {
    const auto& lines = engine::Log::Captured();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
  // prefix "Tonic(Clone)" therefore counts the copies and leaves out the original named "Tonic".
  int ItemsNamed(const std::string& prefix) const {
    int n = 0;
    for (Item2* item : engine::World::FindObjectsOfType<Item2>())
      if (item->gameObject()->name().rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

// ---- ClickItem by phase ----

struct UseRow {
  std::string name;
  // This goes to the director and the battle phase below goes to the flow. They are set
  // independently, so a row has to name a pair that belongs together.
  Phase phase;
  BattlePhase battle;
  CharacterName character;
  std::vector<MarkType> marks;
  bool createRoomOption;
  // What follows.
  bool used;       // the combat flow took the item (a combo item is selected)
  bool destroyed;  // the create-room option destroys it and turns the map to room creation
  // Every row expects true at present, also those where the tap neither uses nor destroys the
  // item.
  bool answer;     // false when a callee is not built yet
};

// The two create-room rows carry the same option and differ by phase: while open, the item is
// destroyed and the map changes mode; while locked on the player's turn, the option is passed over
// and the item is used. The CR8 rows differ by one mark: the plain item is not taken, the one
// marked canBeUsedByCR8Directly is.
TEST_F(Clicks, TheSecondTapUsesOrCreatesARoomByPhaseAndCharacter) {
  const std::vector<UseRow> rows = {
      {"player turn",
       Phase::locked,
       BattlePhase::playerTurn,
       CharacterName::Purse,
       {},
       false,
       true,
       false,
       true},
      {"out of battle",
       Phase::open,
       BattlePhase::outOfBattle,
       CharacterName::Purse,
       {},
       false,
       false,
       false,
       true},
      {"create-room option",
       Phase::open,
       BattlePhase::outOfBattle,
       CharacterName::Purse,
       {},
       true,
       false,
       true,
       true},
      {"create-room option outside open",
       Phase::locked,
       BattlePhase::playerTurn,
       CharacterName::Purse,
       {},
       true,
       true,
       false,
       true},
      {"energy character, plain item",
       Phase::locked,
       BattlePhase::playerTurn,
       CharacterName::CR8,
       {},
       false,
       false,
       false,
       true},
      {"energy character, used directly",
       Phase::locked,
       BattlePhase::playerTurn,
       CharacterName::CR8,
       {MarkType::canBeUsedByCR8Directly},
       false,
       true,
       false,
       true},
      // Without an emitter the circuit's mark changes nothing: the item is used as any other.
      {"runs on core use, no emitter",
       Phase::locked,
       BattlePhase::playerTurn,
       CharacterName::Purse,
       {MarkType::runsAutomaticallyOnCoreUse},
       false,
       true,
       false,
       true},
  };
  for (const UseRow& row : rows) {
    SCOPED_TRACE(row.name);
    Rebuild();
    // Every row gets a map, not just the create-room ones, because the last check also demands
    // that the other taps leave the map mode alone.
    auto* map = GameObject::Create("Map")->AddComponent<game::MapManager>();
    GameObject::Create("Player")->AddComponent<game::Player>()->characterName = row.character;
    director->targetedEnemy = GameObject::Create("Enemy")->AddComponent<game::Enemy>();
    ItemMovement* m = MakeItem("Sword", {0, 0}, 1, true);
    Item2* item = ItemOf(m);
    item->playType = Item2::PlayType::Combo;
    // A default cost is zero energy, so no row fails for want of it. With the target above and the
    // finished action flags below being the same in all rows, only phase, character, marks and
    // option can explain a different result.
    auto free = std::make_shared<Item2::Cost>();
    item->costs.push_back(free);
    for (MarkType mark : row.marks) PackWorld::Mark(m, mark);
    if (row.createRoomOption) AddOption(m, Option::createRoom);
    director->inventoryPhase = row.phase;
    flow->battlePhase = row.battle;
    flow->actionFinished = flow->actionPerformed = true;

    EXPECT_EQ(item->ClickItem(), row.answer);
    // Comparing the two booleans tests both directions: a row that is not used fails if the flow
    // selected this item anyway.
    EXPECT_EQ(flow->selectedItem.Get() == item, row.used);
    EXPECT_EQ(item->destroyed, row.destroyed);
    EXPECT_EQ(map->mapMode == game::MapManager::MapMode::createRoom, row.destroyed);
  }
}

struct ChoiceRow {
  std::string name;
  // No row sets the type of the tapped item, which counts as a Weapon. That is why Weapon and Any
  // match it and Potion does not.
  std::vector<ItemType> required;
  Requirement requirement;
  bool forged;
  // Copied to the director's flag. It takes effect only for an accepted item: the "other type" row
  // sets it and still expects the item to stay.
  bool destroySelected;
  // What follows.
  bool accepted;
  bool destroyed;
  bool shaken;
  // The whole list is compared. Only the forge refusal expects an entry, so a refusal by type has
  // to shake the item without a pop-up.
  std::vector<std::string> popUps;
};

// Acceptance needs a matching type and, under itemSelectNonForged, an item that is not forged. The
// forged Sword is refused under that requirement and accepted under itemSelect, with the same type
// asked in both rows.
TEST_F(Clicks, ARoomEventTakesTheChosenItemOrRefusesItAndKeepsIt) {
  const std::vector<ChoiceRow> rows = {
      {"shared type",
       {ItemType::Weapon},
       Requirement::itemSelect,
       false,
       false,
       true,
       false,
       false,
       {}},
      {"any type, destroyed",
       {ItemType::Any},
       Requirement::itemSacrifice,
       false,
       true,
       true,
       true,
       false,
       {}},
      {"other type",
       {ItemType::Potion},
       Requirement::itemSelect,
       false,
       true,
       false,
       false,
       true,
       {}},
      {"unforged asked, unforged given",
       {ItemType::Weapon},
       Requirement::itemSelectNonForged,
       false,
       true,
       true,
       true,
       false,
       {}},
      // A forged item is refused before anything destroys it.
      {"unforged asked, forged given",
       {ItemType::Weapon},
       Requirement::itemSelectNonForged,
       true,
       true,
       false,
       false,
       true,
       {"gm48"}},
      {"forged given, no forge rule",
       {ItemType::Weapon},
       Requirement::itemSelect,
       true,
       false,
       true,
       false,
       false,
       {}},
  };
  for (const ChoiceRow& row : rows) {
    SCOPED_TRACE(row.name);
    Rebuild();
    ItemMovement* m = MakeItem("Sword", {0, 0}, 1, true);
    GiveAnimator(m);
    Item2* item = ItemOf(m);
    if (row.forged) {
      // An item counts as forged through an applied modifier of this name. Nothing else on the
      // modifier is set, so the name alone has to decide.
      auto forge = std::make_shared<Item2::Modifier>();
      forge->name = "Forge";
      item->appliedModifiers.push_back(forge);
    }
    auto* button = GameObject::Create("Event")->AddComponent<EventButton>();
    button->requiredItemType = row.required;
    button->requirement = row.requirement;
    director->eventButton = button;
    director->destroySelectedItem = row.destroySelected;
    director->inventoryPhase = Phase::choose;
    // Taken after the item was placed and before the tap, so a drop of one can only be this item
    // leaving the grid.
    const int placed = director->objsInGrid;

    // The answer is true for a refusal as well; whether the item was taken shows on the button.
    EXPECT_TRUE(item->ClickItem());
    engine->Step(1);
    EXPECT_EQ(button->sacrificeAccepted, row.accepted);
    EXPECT_EQ(button->sacrificedItem.Get() == item, row.accepted);
    // The item is still read here after it was destroyed and a step has run, so destroyed is a
    // flag on an object that can still be reached, not a sign that the memory is gone.
    EXPECT_EQ(item->destroyed, row.destroyed);
    EXPECT_EQ(m->inGrid, !row.destroyed);
    EXPECT_EQ(director->objsInGrid, row.destroyed ? placed - 1 : placed);
    EXPECT_EQ(Shaken(m), row.shaken);
    EXPECT_EQ(PopUps(), row.popUps);
  }
}

// ---- Potion options ----

struct PotionRow {
  std::string name;
  int gold;
  // Either 1 or 2 cells; the width also decides where the item is placed.
  int tappedWidth;
  std::vector<std::pair<Vec2, ItemType>> above;  // items put on the row above the tapped one
  // What follows.
  int goldAfter;
  int copies;
};

// The price is per tap and not per copy: with 25 gold and two potions above, 15 gold and two
// copies remain. The charge depends on something lying above: a weapon there costs the ten gold
// and gives no copy, while an empty row above costs nothing.
TEST_F(Clicks, APotionCopyCostsTenGoldOnceAndLeavesTheGridAsItWas) {
  const std::vector<PotionRow> rows = {
      {"ten gold", 10, 1, {{{1, 1}, ItemType::Potion}}, 0, 1},
      {"nine gold", 9, 1, {{{1, 1}, ItemType::Potion}}, 9, 0},
      {"nothing above", 10, 1, {}, 10, 0},
      {"a non-potion above", 10, 1, {{{1, 1}, ItemType::Weapon}}, 0, 0},
      {"two potions above a two-wide item",
       25,
       2,
       {{{0, 1}, ItemType::Potion}, {{1, 1}, ItemType::Potion}},
       15,
       2},
  };
  for (const PotionRow& row : rows) {
    SCOPED_TRACE(row.name);
    Rebuild();
    GiveGold(row.gold);
    // Positions are item centres, so a two-wide item over columns 0 and 1 sits at x = 0.5. Both
    // potions of the last row then lie above it.
    const Vec2 at = row.tappedWidth == 2 ? Vec2{0.5f, 0} : Vec2{1, 0};
    ItemMovement* tapped = MakeItem("Funnel", at, row.tappedWidth, true);
    AddOption(tapped, Option::duplicatePotion);
    std::vector<ItemMovement*> above;
    for (const auto& [place, type] : row.above) {
      ItemMovement* m = MakeItem("Tonic", place, 1, true);
      ItemOf(m)->itemType = {type};
      // Set on the original so that the later check for false shows the copy had it cleared, and
      // did not merely keep a default.
      m->returnsToOutOfInventoryPosition = true;
      ItemOf(m)->combatEffects.push_back(Effect(3));
      above.push_back(m);
    }
    const int placed = director->objsInGrid;
    // Nine flags, pushed row by row, so cell (x, y) is entry y * 3 + x; cell (2, 1) is entry 5.
    // The final loop has to use the same order.
    std::vector<bool> open;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) open.push_back(Open(x, y));

    const bool answer = ItemOf(tapped)->PropClick();
    EXPECT_EQ(answer, row.gold >= 10) << "too little gold asks for the add-coins window";
    EXPECT_EQ(Logged("UIADAddCoin: no window manager runs; the gold offer is not shown"),
              row.gold < 10);
    // The loose-item sweep sets each swept item in transit while its preview flies it home.
    std::set<const Item2*> swept;
    auto watch = [&swept] {
      for (Item2* copy : engine::World::FindObjectsOfType<Item2>())
        if (copy->gameObject()->name() == "Tonic(Clone)" &&
            copy->gameObject()->GetComponent<ItemMovement>()->isTransiting)
          swept.insert(copy);
    };
    // Four steps have to stay below the sweep's delay and the twelve after them have to go past
    // it. Both counts depend on the length of a step. The watch runs after each step because the
    // transit flag does not last.
    for (int i = 0; i < 4; ++i) {
      engine->Step(1);
      watch();
    }
    EXPECT_TRUE(swept.empty()) << "the sweep waits 0.1 s";
    for (int i = 0; i < 12; ++i) {
      engine->Step(1);
      watch();
    }

    EXPECT_EQ(director->GetCurrentGold(), row.goldAfter);
    EXPECT_EQ(ItemsNamed("Tonic(Clone)"), row.copies);
    EXPECT_EQ(static_cast<int>(swept.size()), row.copies) << "the copies are swept";
    for (Item2* copy : engine::World::FindObjectsOfType<Item2>()) {
      // The exact name leaves out the original potions, which must stay in the grid and are
      // checked separately below.
      if (copy->gameObject()->name() != "Tonic(Clone)") continue;
      auto* handle = copy->gameObject()->GetComponent<ItemMovement>();
      EXPECT_FALSE(handle->inGrid);
      EXPECT_FALSE(handle->returnsToOutOfInventoryPosition);
      EXPECT_FALSE(copy->isForSale);
      ASSERT_EQ(copy->combatEffects.size(), 1u);
    }
    for (ItemMovement* m : above) EXPECT_TRUE(m->inGrid);
    EXPECT_EQ(director->objsInGrid, placed);
    // The item count alone would miss a cell left marked as taken or freed by mistake, so each
    // cell is compared with its state before the tap.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(Open(x, y), open[static_cast<size_t>(y * 3 + x)]) << x << "," << y;
  }
}

TEST_F(Clicks, MixingPoursThePotionsOnTheLeftIntoTheFirstPotionOnTheRight) {
  // Row 0 is extended to six cells to hold three potions, the tapped item at column 3 and two more
  // potions.
  for (int x = 3; x < 6; ++x) Cell(x, 0);
  ItemMovement* tapped = MakeItem("Cauldron", {3, 0}, 1, true);
  AddOption(tapped, Option::combineConsumables);
  AddOption(tapped, Option::duplicatePotion);  // only the first potion option acts
  GiveGold(50);
  std::vector<ItemMovement*> left, right;
  for (int x = 0; x < 3; ++x) {
    left.push_back(MakeItem("Left" + std::to_string(x), {float(x), 0}, 1, true));
    ItemOf(left.back())->itemType = {ItemType::Potion};
    ItemOf(left.back())->combatEffects.push_back(Effect(float(x + 1)));
  }
  for (int x = 4; x < 6; ++x) {
    right.push_back(MakeItem("Right" + std::to_string(x), {float(x), 0}, 1, true));
    ItemOf(right.back())->itemType = {ItemType::Potion};
    ItemOf(right.back())->combatEffects.push_back(Effect(10));
  }
  // Built before the tap, since the tap changes the list. The potion's own effect comes first and
  // the left ones follow from column 0 on, giving the values 10, 1, 2, 3. Comparing shared
  // pointers compares identity, so the mixture must hold the very same effect objects.
  std::vector<std::shared_ptr<Item2::CombattEffect>> expected = ItemOf(right[0])->combatEffects;
  for (ItemMovement* m : left) expected.push_back(ItemOf(m)->combatEffects[0]);
  auto* menu = GameObject::Create("Menu")->AddComponent<game::ContextMenuManager>();
  menu->mixedPotionSprite = std::make_shared<engine::Sprite>();

  EXPECT_TRUE(ItemOf(tapped)->PropClick());
  Item2* mixed = ItemOf(right[0]);
  EXPECT_EQ(mixed->combatEffects, expected);
  EXPECT_EQ(mixed->displayName, "Mixed Potion");
  EXPECT_EQ(mixed->gameObject()->name(), "Mixed Potion");
  EXPECT_EQ(LookOf(right[0]), menu->mixedPotionSprite);
  // Only the potion nearest on the right receives the effects; the one at column 5 keeps its
  // single effect, its name and its empty look.
  EXPECT_EQ(ItemOf(right[1])->combatEffects.size(), 1u);
  EXPECT_EQ(ItemOf(right[1])->gameObject()->name(), "Right5");
  EXPECT_EQ(LookOf(right[1]), nullptr);
  for (ItemMovement* m : left) {
    EXPECT_TRUE(ItemOf(m)->destroyed);
    EXPECT_FALSE(m->inGrid);
  }
  EXPECT_EQ(director->GetCurrentGold(), 50) << "the copy option after it does nothing";
}

TEST_F(Clicks, WithoutAMixedPotionLookTheMixedPotionKeepsItsOwnAndIsStillRenamed) {
  const struct {
    const char* name;
    bool manager;
  } rows[] = {{"no context-menu manager", false}, {"a manager without the look", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Rebuild();
    if (row.manager) GameObject::Create("Menu")->AddComponent<game::ContextMenuManager>();
    ItemMovement* tapped = MakeItem("Cauldron", {1, 0}, 1, true);
    AddOption(tapped, Option::combineConsumables);
    ItemMovement* left = MakeItem("Left", {0, 0}, 1, true);
    ItemMovement* right = MakeItem("Right", {2, 0}, 1, true);
    for (ItemMovement* m : {left, right}) ItemOf(m)->itemType = {ItemType::Potion};
    // The potion needs a real sprite of its own, otherwise keeping the look and never having one
    // would give the same result.
    const auto own = std::make_shared<engine::Sprite>();
    right->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite = own;

    EXPECT_TRUE(ItemOf(tapped)->PropClick());
    EXPECT_EQ(ItemOf(right)->displayName, "Mixed Potion");
    EXPECT_EQ(LookOf(right), own);
    EXPECT_TRUE(Logged("no mixed-potion sprite"));
  }
}

// With the tapped item at column 0 there is no potion to pour. The tap still answers true, and the
// potion on the right is neither changed nor renamed.
TEST_F(Clicks, MixingWithNothingOnTheLeftDoesNothing) {
  ItemMovement* tapped = MakeItem("Cauldron", {0, 0}, 1, true);
  AddOption(tapped, Option::combineConsumables);
  ItemMovement* potion = MakeItem("Right", {1, 0}, 1, true);
  ItemOf(potion)->itemType = {ItemType::Potion};
  ItemOf(potion)->combatEffects.push_back(Effect(10));

  EXPECT_TRUE(ItemOf(tapped)->PropClick());
  EXPECT_EQ(ItemOf(potion)->combatEffects.size(), 1u);
  EXPECT_EQ(ItemOf(potion)->gameObject()->name(), "Right");
}

// Ten gold and one potion directly above are the same setup that yields a copy in the "ten gold"
// row, so only the locked phase can stop it here.
TEST_F(Clicks, PotionOptionsActOnlyWhileTheBackpackIsOpen) {
  GiveGold(10);
  ItemMovement* tapped = MakeItem("Funnel", {1, 0}, 1, true);
  AddOption(tapped, Option::duplicatePotion);
  ItemOf(MakeItem("Tonic", {1, 1}, 1, true))->itemType = {ItemType::Potion};
  director->inventoryPhase = Phase::locked;
  ItemOf(tapped)->PropClick();
  for (int i = 0; i < 8; ++i) engine->Step(1);
  EXPECT_EQ(director->GetCurrentGold(), 10);
  EXPECT_EQ(ItemsNamed("Tonic(Clone)"), 0);
}

TEST_F(Clicks, AnItemUsedUpByItsRoomCreationTakesNoPotionActionOnTheSameTap) {
  engine::GameObject::Create("Map")->AddComponent<game::MapManager>();
  GiveGold(10);
  ItemMovement* tapped = MakeItem("Funnel", {1, 0}, 1, true);
  AddOption(tapped, Option::createRoom);
  AddOption(tapped, Option::duplicatePotion);
  ItemOf(MakeItem("Tonic", {1, 1}, 1, true))->itemType = {ItemType::Potion};
  director->inventoryPhase = Phase::open;
  // The card window's hook: the card shows, so the tap goes on to the item's action.
  const auto shownBefore = Item2::showDescription;
  Item2::showDescription = [](ItemMovement*) { return true; };
  engine::PointerEventData tap;
  ItemOf(tapped)->OnPointerClick(tap);
  // The hook is static and would stay in place for later tests. It is put back before the ASSERT,
  // which leaves the test at once when it fails.
  Item2::showDescription = shownBefore;
  // If the item had not been used up, the two checks below would say nothing about the rule under
  // test.
  ASSERT_TRUE(ItemOf(tapped)->destroyed) << "the tap made no room";
  for (int i = 0; i < 8; ++i) engine->Step(1);
  EXPECT_EQ(director->GetCurrentGold(), 10);
  EXPECT_EQ(ItemsNamed("Tonic(Clone)"), 0) << "the used-up item copied the potion above it";
}

// ---- Carving removal at a store ----

struct CarvingRow {
  std::string name;
  int gold;
  int sales;  // -1: the event has no count yet
  ItemType type;
  // What follows.
  bool removed;
  // Also gives the expected answer, which is the reverse of this flag. A refusal because of the
  // sales limit or the type answers true without offering coins.
  bool coinsOffered;
};

// Eleven gold sells and leaves 1, while exactly ten does not sell and brings the coin offer. With
// a limit of 3, a count of 2 allows one more sale and becomes 3, and a count of 3 refuses even
// with 30 gold in hand.
TEST_F(Clicks, ACarvingIsRemovedAtAStoreForTenGoldWithMoreThanTenInHand) {
  const std::vector<CarvingRow> rows = {
      {"eleven gold", 11, -1, ItemType::Carving, true, false},
      {"ten gold", 10, -1, ItemType::Carving, false, true},
      {"last sale allowed", 30, 2, ItemType::Carving, true, false},
      {"sales used up", 30, 3, ItemType::Carving, false, false},
      {"not a carving", 30, -1, ItemType::Weapon, false, false},
  };
  for (const CarvingRow& row : rows) {
    SCOPED_TRACE(row.name);
    Rebuild();
    GiveGold(row.gold);
    auto* event = GameObject::Create("Event")->AddComponent<game::DungeonEvent>();
    // For -1 the property is not added at all, which is different from a count of zero. The
    // expected value below uses max with 0 so that a first sale ends at 1 even when a missing
    // count reads as negative.
    if (row.sales >= 0) event->AddEventProperty(Property::boughtItems, row.sales);
    auto* store = GameObject::Create("Store")->AddComponent<game::Store>();
    store->dungeonEvent = event;
    store->willAllowForThisManySales = 3;
    ItemMovement* m = MakeItem("Rune", {-3, 3});
    ItemOf(m)->itemType = {row.type};
    AddOption(m, Option::sellCarving);
    const int salesBefore = event->GetEventPropertyValue(Property::boughtItems);

    EXPECT_EQ(ItemOf(m)->EventClick(), !row.coinsOffered);
    EXPECT_EQ(ItemOf(m)->destroyed, row.removed);
    EXPECT_EQ(director->GetCurrentGold(), row.removed ? row.gold - 10 : row.gold);
    EXPECT_EQ(event->GetEventPropertyValue(Property::boughtItems),
              row.removed ? std::max(salesBefore, 0) + 1 : salesBefore);
    EXPECT_EQ(Logged("UIADAddCoin: no window manager runs; the gold offer is not shown"),
              row.coinsOffered);
  }
}

}  // namespace
