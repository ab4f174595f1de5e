// The item context menu: which options it offers, the gold its buttons take, and what the
// commands do to the offer, the battle and a repeated use.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backpack/Carving.h"
#include "backpack/ContextMenu.h"
#include "backpack/ContextMenuButton.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonSpawner.h"
#include "dungeon/Store.h"
#include "engine/core/Ref.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/ContextMenuManager.h"
#include "items/StackableItem.h"
#include "progression/Player.h"
#include "run/Singleton.h"
#include "tests/backpack/PackWorld.h"
#include "tests/support/InlineTemplate.h"

namespace {

using engine::Ref;
using game::CharacterName;
using game::ContextMenuButtonAndCost;
using game::ContextMenuManager;
using namespace pack_world;
using BattlePhase = game::GameFlowManager::BattlePhase;
using Kind = game::ContextMenuButtonType;
using MarkType = Item2::ItemStatusEffect::Type;

// Offered walks this list in order and the tables compare whole vectors, so each expected list
// must keep this order. A kind missing here is not asked about at all, and no row would notice it.
constexpr Kind kAllKinds[] = {Kind::useItem,
                              Kind::viewCard,
                              Kind::useItemMax,
                              Kind::rerollItems,
                              Kind::createRoom,
                              Kind::startBattle,
                              Kind::addCombatReward,
                              Kind::duplicatePotion,
                              Kind::combineConsumables,
                              Kind::flipX,
                              Kind::test,
                              Kind::returnCarving,
                              Kind::sellCarving};

std::shared_ptr<Item2::Cost> CostOf(Item2::Cost::Type type, int amount) {
  auto cost = std::make_shared<Item2::Cost>();
  cost->type = type;
  cost->baseValue = amount;
  cost->currentValue = amount;
  return cost;
}

// Adds the menu's own objects to the PackWorld scene: the manager, a player and the settings
// object, with helpers that ask the filter or press a button directly instead of going through an
// opened menu. Tables call Rebuild for each row, so a row sets its state after that call, on the
// objects the new SetUp made.
class Menu : public PackWorld {
 public:
  ContextMenuManager* manager = nullptr;
  game::Player* player = nullptr;
  game::Singleton* settings = nullptr;

  void SetUp() override {
    PackWorld::SetUp();
    manager = GameObject::Create("ContextMenuManager")->AddComponent<ContextMenuManager>();
    player = GameObject::Create("Player")->AddComponent<game::Player>();
    player->characterName = CharacterName::Purse;
    settings = GameObject::Create("Singleton")->AddComponent<game::Singleton>();
    engine->Step(1);
  }
  static Item2* ItemOf(ItemMovement* m) { return m->gameObject()->GetComponent<Item2>(); }
  void GiveGold(int amount) {
    GameObject* g = GameObject::Create("Gold");
    g->transform()->SetPosition({20, 20, 0});
    g->AddComponent<Item2>()->itemType = {Item2::ItemType::Gold};
    auto* gold = g->AddComponent<game::StackableItem>();
    gold->real = true;
    gold->amount = amount;
  }
  /// A potion in the grid at the cell.
  void Potion(Vec2 at) {
    ItemOf(MakeItem("Tonic", at, 1, true))->itemType = {Item2::ItemType::Potion};
  }
  /// The kinds of kAllKinds that the panel offers for the selected item.
  std::vector<Kind> Offered(Item2& item) {
    // The panel is asked at once, before it has had a frame: a ContextMenu goes at its first frame
    // when no item is selected, and the filter tests select none. Shows takes the item as an
    // argument, so it needs no selection.
    auto* panel = GameObject::Create("Panel")->AddComponent<game::ContextMenu>();
    std::vector<Kind> shown;
    for (Kind kind : kAllKinds) {
      ContextMenuButtonAndCost option;
      option.type = kind;
      if (panel->Shows(option, item)) shown.push_back(kind);
    }
    return shown;
  }
  /// A button for the option, pressed.
  void Press(Kind kind, std::vector<std::shared_ptr<Item2::Cost>> costs) {
    auto option = std::make_shared<ContextMenuButtonAndCost>();
    option->type = kind;
    option->costs = std::move(costs);
    // The button is filled in by hand and pressed without a panel or a frame. Press first weighs
    // the gold costs, then runs the command on the manager's selected item, so the caller must set
    // selectedItem beforehand.
    auto* button = GameObject::Create("Button")->AddComponent<game::ContextMenuButton>();
    button->myTypeAndCost = option;
    button->gameManager = director;
    button->Press();
  }
};

// Every option kind against the item's place, the battle phase, the character and the item
// choice: an item with an energy cost at the middle cell, potions above, left and right of it.
TEST_F(Menu, TheFilterOffersOptionsByPlacePhaseCharacterAndItemChoice) {
  // Outside the grid only viewCard is left, even with an item choice on. For Purse, useItem and
  // useItemMax appear in the player's turn and action but not out of battle, while createRoom,
  // startBattle and the two potion options appear only out of battle. flipX is offered out of
  // battle and in the player's turn, but not during an action. rerollItems and addCombatReward
  // need the item choice.
  const struct Row {
    const char* name;
    bool inGrid;
    BattlePhase phase;
    CharacterName character;
    bool limitedChoice;
    bool hasCosts;
    // For CR8 the mark canBeUsedByCR8Directly brings back useItem but not useItemMax, so a marked
    // item can be used singly but not on repeat.
    bool cr8Mark;
    std::vector<Kind> offered;
  } rows[] = {
      {"in the grid out of battle",
       true,
       BattlePhase::outOfBattle,
       CharacterName::Purse,
       false,
       true,
       false,
       {Kind::viewCard, Kind::createRoom, Kind::startBattle, Kind::duplicatePotion,
        Kind::combineConsumables, Kind::flipX, Kind::test}},
      {"in the player's turn",
       true,
       BattlePhase::playerTurn,
       CharacterName::Purse,
       false,
       true,
       false,
       {Kind::useItem, Kind::viewCard, Kind::useItemMax, Kind::flipX}},
      {"during a use with an item choice",
       true,
       BattlePhase::playerAction,
       CharacterName::Purse,
       true,
       true,
       false,
       {Kind::useItem, Kind::viewCard, Kind::useItemMax, Kind::rerollItems, Kind::addCombatReward}},
      {"without costs in the enemies' turn",
       true,
       BattlePhase::enemyTurn,
       CharacterName::Purse,
       false,
       false,
       false,
       {Kind::viewCard}},
      {"energy character, unmarked item",
       true,
       BattlePhase::playerTurn,
       CharacterName::CR8,
       false,
       true,
       false,
       {Kind::viewCard, Kind::flipX}},
      {"energy character, marked item",
       true,
       BattlePhase::playerTurn,
       CharacterName::CR8,
       false,
       true,
       true,
       {Kind::useItem, Kind::viewCard, Kind::flipX}},
      {"outside the grid with an item choice",
       false,
       BattlePhase::playerTurn,
       CharacterName::Purse,
       true,
       true,
       false,
       {Kind::viewCard}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rebuild();  // a new scene of this fixture's SetUp
    Potion({1, 2});
    Potion({0, 1});
    Potion({2, 1});
    // The column sets both the position and the last argument, which puts the item in the grid:
    // (1, 1) is the middle cell, with a potion on three of its sides, and (-3, 3) lies beside the
    // grid.
    ItemMovement* handle = MakeItem("Wand", row.inGrid ? Vec2{1, 1} : Vec2{-3, 3}, 1, row.inGrid);
    Item2* item = ItemOf(handle);
    if (row.hasCosts) item->costs = {CostOf(Item2::Cost::Type::energy, 1)};
    if (row.cr8Mark) Mark(handle, MarkType::canBeUsedByCR8Directly);
    player->characterName = row.character;
    settings->character = row.character;
    flow->battlePhase = row.phase;
    director->limitedItemReorganize = row.limitedChoice;
    EXPECT_EQ(Offered(*item), row.offered);
  }
}

// A carving in the hand (outside the grid): put back only while it is an offer of an item choice,
// sold only at a carving store whose room still allows a removal.
TEST_F(Menu, TheCarvingOptionsFollowTheOfferAndTheCarvingStore) {
  // returnCarving needs an offer and an item choice together, as the second row shows by losing
  // it. sellCarving needs an owned carving, a store with carvingStore set and fewer removals than
  // the limit, which three removals reach.
  const struct Row {
    const char* name;
    bool offered;
    bool limitedChoice;
    int store;  // 0 none, 1 a carving store, 2 a normal store
    int removalsMade;
    std::vector<Kind> offeredKinds;
  } rows[] = {
      {"an offer during an item choice", true, true, 0, 0, {Kind::viewCard, Kind::returnCarving}},
      {"an offer outside an item choice", true, false, 0, 0, {Kind::viewCard}},
      {"owned, at a carving store", false, false, 1, 0, {Kind::viewCard, Kind::sellCarving}},
      {"owned, at a carving store at its limit", false, false, 1, 3, {Kind::viewCard}},
      {"owned, at a normal store", false, false, 2, 0, {Kind::viewCard}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rebuild();
    ItemMovement* handle = MakeItem("Rune", {-3, 3});
    Item2* item = ItemOf(handle);
    item->itemType = {Item2::ItemType::Carving};
    // One column sets two flags in opposite ways: an offer is not owned and has moveToCardViewer
    // set, an owned carving the reverse.
    item->isOwned = !row.offered;
    handle->gameObject()->AddComponent<game::Carving>()->moveToCardViewer = row.offered;
    director->limitedItemReorganize = row.limitedChoice;
    if (row.store) {
      auto* store = GameObject::Create("Store")->AddComponent<game::Store>();
      store->carvingStore = row.store == 1;
      auto* event = GameObject::Create("Room")->AddComponent<game::DungeonEvent>();
      store->dungeonEvent = event;
      // With no removals the property is not added at all, so an event without it must count as
      // having made none.
      if (row.removalsMade)
        event->AddEventProperty(game::DungeonEvent::EventProperty::Type::boughtItems,
                                row.removalsMade);
    }
    EXPECT_EQ(Offered(*item), row.offeredKinds);
  }
}

TEST_F(Menu, APanelMadeForTheSelectedItemHasOneButtonPerOfferedOption) {
  manager->contextMenuPrefab = testing_support::MakeTemplate(
      "templates/ui/ContextMenu.json",
      {{"name", "ContextMenu"},
       {"components", {{{"type", "RectTransform"}}, {{"type", "ContextMenu"}}}}});
  const auto button = testing_support::MakeTemplate(
      "templates/ui/ContextMenuButton.json",
      {{"name", "ContextMenuButton"}, {"components", {{{"type", "ContextMenuButton"}}}}});
  GameObject* secondary = GameObject::Create("SecondaryCanvas");
  secondary->SetTag("SecondaryCanvas");
  ItemMovement* handle = MakeItem("Wand", {1, 1}, 1, true);
  // Only these two options are listed on the item, yet the panel ends up with viewCard and
  // createRoom: viewCard is added without being listed, and the reroll is filtered out as no item
  // choice is on.
  auto reroll = std::make_shared<ContextMenuButtonAndCost>();
  reroll->type = Kind::rerollItems;
  auto room = std::make_shared<ContextMenuButtonAndCost>();
  room->type = Kind::createRoom;
  ItemOf(handle)->contextMenuOptions = {reroll, room};

  ASSERT_TRUE(manager->OpenMenu(*ItemOf(handle)));
  // OpenMenu makes the panel, and the panel makes its buttons in its first frame, so the button
  // prefab can still be handed over here but has to be in place before the step below.
  manager->contextMenu->GetComponent<game::ContextMenu>()->contextMenuButtonPrefab = button;
  EXPECT_EQ(manager->currentState, ContextMenuManager::CurrentState::menuOpen);
  EXPECT_FALSE(manager->OpenMenu(*ItemOf(handle))) << "one menu at a time";
  engine->Step(1);
  std::vector<Kind> buttons;
  for (auto* button : manager->contextMenu->GetComponentsInChildren<game::ContextMenuButton>())
    buttons.push_back(button->myTypeAndCost->type);
  EXPECT_EQ(buttons, (std::vector{Kind::viewCard, Kind::createRoom}))
      << "out of battle, no use; no item choice, no reroll";

  manager->CloseMenu();
  engine->Step(1);
  EXPECT_FALSE(manager->contextMenu);
  EXPECT_EQ(manager->currentState, ContextMenuManager::CurrentState::noMenu);
  EXPECT_EQ(engine::World::FindObjectsOfType<game::ContextMenu>().size(), 0u);

  // A panel made while no item is selected goes at its first frame.
  manager->selectedItem = nullptr;
  // Held in a Ref, which turns false once its object is gone, so the check after the step reads no
  // dead pointer.
  Ref<GameObject> stray = engine::Instantiate(*manager->contextMenuPrefab, std::nullopt,
                                              std::nullopt, secondary->transform());
  stray->GetComponent<game::ContextMenu>()->contextMenuButtonPrefab = button;
  engine->Step(1);
  EXPECT_FALSE(stray);
}

// The gate weighs the gold costs together: two prices of 5 are refused with 7 gold.
TEST_F(Menu, AButtonTakesItsGoldOnlyWhenAllItsGoldCostsTogetherCanBePaid) {
  const struct Row {
    const char* name;
    int gold;
    std::vector<int> prices;
    bool paid;
  } rows[] = {
      {"4 gold for 5", 4, {5}, false},
      {"5 gold for 5", 5, {5}, true},
      {"7 gold for 5 and 5", 7, {5, 5}, false},
      {"10 gold for 5 and 5", 10, {5, 5}, true},
  };
  // Take 7 gold against 5 and 5: weighed one by one, the first price would pass and leave 2 before
  // the second failed. The sum of 10 is compared instead, so a refusal leaves all 7 in place.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rebuild();
    GiveGold(row.gold);
    Ref<Item2> ticket = ItemOf(MakeItem("Ticket", {1, 1}, 1, true));
    // The state an open menu would have, set by hand since no panel is made: the command works on
    // selectedItem, and currentState shows afterwards whether the menu was closed.
    manager->selectedItem = ticket;
    manager->currentState = ContextMenuManager::CurrentState::menuOpen;
    const int allowed = director->numOfItemsAllowedToTake;
    std::vector<std::shared_ptr<Item2::Cost>> costs;
    int total = 0;
    for (int price : row.prices) {
      costs.push_back(CostOf(Item2::Cost::Type::gold, price));
      total += price;
    }
    // An energy cost rides along in each row, but what is taken is the gold total alone: 10 gold
    // for 5 and 5 ends at 0, and 5 gold for 5 is still paid.
    costs.push_back(CostOf(Item2::Cost::Type::energy, 3));
    Press(Kind::addCombatReward, costs);

    EXPECT_EQ(director->GetCurrentGold(), row.paid ? row.gold - total : row.gold);
    EXPECT_EQ(director->numOfItemsAllowedToTake, row.paid ? allowed + 1 : allowed);
    EXPECT_EQ(ticket->destroyed, row.paid) << "the reward option uses the item up";
    EXPECT_EQ(PopUps(), row.paid ? std::vector<std::string>{} : std::vector<std::string>{"gm27"});
    EXPECT_EQ(manager->currentState, row.paid ? ContextMenuManager::CurrentState::noMenu
                                              : ContextMenuManager::CurrentState::menuOpen)
        << "a paid command closes the menu; a refusal keeps it open";
  }
}

TEST_F(Menu, ARerollReplacesOnlyTheOffersStillBesideTheBackpack) {
  ItemMovement* taken = MakeItem("Taken", {0, 0}, 1, true);
  // The flag stays set on an offer that was put into the grid, so it cannot tell the two offers
  // apart on its own; lying outside the grid is the second condition for being replaced.
  taken->returnsToOutOfInventoryPosition = true;
  ItemMovement* waiting = MakeItem("Waiting", {-3, 4}, 1, false);
  waiting->returnsToOutOfInventoryPosition = true;
  ItemMovement* owned = MakeItem("Owned", {2, 2}, 1, true);
  Ref<Item2> die = ItemOf(MakeItem("Die", {1, 1}, 1, true));
  manager->selectedItem = die;
  manager->Command(Kind::rerollItems);

  EXPECT_TRUE(die->destroyed);
  EXPECT_TRUE(ItemOf(waiting)->destroyed);
  EXPECT_FALSE(ItemOf(taken)->destroyed) << "an offer the player put into the grid is kept";
  EXPECT_FALSE(ItemOf(owned)->destroyed);
  EXPECT_TRUE(director->limitedItemReorganize) << "a new item choice begins";
}

TEST_F(Menu, StartingABattleLinesTheGroupUpTwoUnitsApartLeftOfTheSpawnPoint) {
  auto enemy = [](const char* name, float w, float h) {
    return testing_support::MakeTemplate(
        std::string(name) + ".json",
        {{"name", name},
         {"components",
          {{{"type", "BoxCollider2D"}, {"fields", {{"size", {{"x", w}, {"y", h}}}}}}}}});
  };
  auto level = std::make_shared<game::DungeonLevel>();
  level->enemyEncounters.push_back(
      {{enemy("Rat", 1, 1), enemy("Bat", 2, 1.4f), enemy("Ogre", 1.2f, 3)}, {}});
  director->dungeonLevel = level;
  GameObject::Create("Builder")->AddComponent<game::DungeonSpawner>();
  GameObject* spawn = GameObject::Create("Spawn");
  spawn->transform()->SetPosition({4, 0, 0});
  director->spawnPosition = spawn->transform();
  Ref<Item2> horn = ItemOf(MakeItem("Horn", {1, 1}, 1, true));
  manager->selectedItem = horn;
  manager->Command(Kind::startBattle);

  EXPECT_TRUE(horn->destroyed);
  // Each right edge stands two units left of the one before, at x = 5, 3 and 1, and the centre is
  // that less half the width: the Ogre gets 1 - 0.6 = 0.4. The lower edges all stand on y = -4.8,
  // and the centre is that plus half the height: the Bat gets -4.8 + 0.7 = -4.1.
  const struct {
    const char* name;
    Vec3 at;
  } expected[] = {{"Rat(Clone)", {4.5f, -4.3f, 1}},
                  {"Bat(Clone)", {2, -4.1f, 1}},
                  {"Ogre(Clone)", {0.4f, -3.3f, 1}}};
  for (const auto& e : expected) {
    // Instances are found by the template name with (Clone) added. ASSERT_NE ends the test on a
    // miss, as the checks below would go through a null pointer.
    GameObject* g = engine::World::Find(e.name);
    ASSERT_NE(g, nullptr) << e.name;
    EXPECT_EQ(g->transform()->parent(), player->transform()->parent()) << e.name;
    const Vec3 p = g->transform()->localPosition();
    EXPECT_NEAR(p.x, e.at.x, 1e-4) << e.name;
    EXPECT_NEAR(p.y, e.at.y, 1e-4) << e.name;
    EXPECT_NEAR(p.z, e.at.z, 1e-4) << e.name;
  }
}

// A repeated use goes on while each use enters the phase playerAction, and ends when one does
// not, or at the stop button.
TEST_F(Menu, ARepeatedUseStopsWhenAUseNoLongerEntersTheActionPhase) {
  Ref<Item2> wand = ItemOf(MakeItem("Wand", {1, 1}, 1, true));
  flow->battlePhase = BattlePhase::playerTurn;
  // No action points to pay with: the first use never starts.
  wand->costs = {CostOf(Item2::Cost::Type::energy, 99)};
  // The cost of 99 energy stays on the wand in all three parts, so no use enters playerAction by
  // itself. The test plays the uses by switching the phase, which is what the routine watches.
  manager->StartRoutine(manager->UseItemAsMuchAsPossible(wand));
  engine->Step(2);
  EXPECT_TRUE(manager->exit) << "the run director was asked to stop at once";

  // A use that resolves holds the phase playerAction: the repeat waits it out, uses the item
  // again, and stops once that use does not enter the phase (the test plays no second one).
  manager->exit = false;
  flow->battlePhase = BattlePhase::playerTurn;
  manager->StartRoutine(manager->UseItemAsMuchAsPossible(wand));
  // Switched after StartRoutine but before any frame, so the routine's next look finds the first
  // use under way. Left at playerTurn, it would ask for the stop as in the part above.
  flow->battlePhase = BattlePhase::playerAction;
  engine->Step(10);
  EXPECT_FALSE(manager->exit) << "still resolving";
  flow->battlePhase = BattlePhase::playerTurn;
  engine->Step(3);
  EXPECT_TRUE(manager->exit);

  // The stop button ends it at the end of the use under way, though the next would resolve.
  manager->exit = false;
  manager->StartRoutine(manager->UseItemAsMuchAsPossible(wand));
  flow->battlePhase = BattlePhase::playerAction;
  engine->Step(2);
  director->StopRepeatActionButton();
  flow->battlePhase = BattlePhase::playerTurn;
  engine->Step(2);
  // Were the routine still going, this use would pass unnoticed and the next, entering no phase,
  // would ask for the stop again.
  manager->exit = false;
  flow->battlePhase = BattlePhase::playerAction;
  engine->Step(2);
  flow->battlePhase = BattlePhase::playerTurn;
  // The same return to playerTurn made exit true in the part before. Here it must stay false, as a
  // routine that has ended asks for nothing.
  engine->Step(3);
  EXPECT_FALSE(manager->exit) << "the routine ended at the stop";
}

}  // namespace
