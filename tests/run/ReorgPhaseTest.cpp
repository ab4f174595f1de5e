// Opening the reorganisation phases: the bought reorganisation and its price, the curse placement
// with its two skips, the choice of an item for an event, and the Purse character's bonus item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backpack/CR8Manager.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/EventButton.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "tests/run/ReorgWorld.h"

namespace {

using game::GameManager;
using game::Item2;
using Phase = game::GameFlowManager::BattlePhase;
using InvPhase = GameManager::InventoryPhase;
using ItemType = game::Item2::ItemType;
using reorg_test::ReorgWorld;

// A battle in the player's turn with a living, targeted enemy.
struct Battle : ReorgWorld {
  game::Status* hero = AddPlayer(20);
  // Members initialise in declaration order, so AddPlayer has already built the player when this
  // lookup runs. Moved above hero, it would find nothing.
  game::Player* player = engine::World::FindObjectOfType<game::Player>();
  game::Enemy* enemy = AddEnemy("Slime", 1, 30);

  // With windows false, ReorgWorld registers no UI providers and ui stays null, so WindowOpen
  // answers false. Cases that check a window must pass true.
  explicit Battle(bool windows) : ReorgWorld(windows) {
    engine.Step(1);
    director->player = player;
    flow->StartCombat();
    // A constructor cannot use ASSERT, which returns from its function. A battle that misses the
    // player's turn is recorded as a failure, and the test body still runs.
    EXPECT_TRUE(StepUntil([&] { return flow->battlePhase == Phase::playerTurn; }));
    director->SelectEnemy(enemy);
  }
};

// The price is 3 plus the item's change, and it is taken only when the phase opens. With 5 points
// and +1 the price is 4 and 1 is left; with 3 points and +1 the same price is out of reach, so all
// 3 stay.
TEST(ReorgPhaseTest, AReorganisationCostsThreeActionPointsPlusTheItemsChanges) {
  struct Case {
    const char* name;
    int ap;
    int extraCost;  // the grid's ChangeCostOfReorganize
    bool chargesRunning;
    bool opens;
    int apAfter;
    // Tells the two refusals apart: too few points open the energy window, while running charges
    // refuse without it, even with the full price in hand.
    bool energyWindow;
  };
  const Case cases[] = {
      {"two points open the energy window", 2, 0, false, false, 2, true},
      {"three points open it and leave none", 3, 0, false, true, 0, false},
      {"an item's +1 makes three too few", 3, 1, false, false, 3, true},
      {"five points with +1 leave one", 5, 1, false, true, 1, false},
      {"refused while the energy charges run", 3, 0, true, false, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Battle b(true);
    // Rows with no extra cost get no item at all, so they measure the bare price of 3.
    if (c.extraCost != 0) {
      Item2* pricey = b.AddItem("Weight", {0, 0});
      // MakeTotal supplies the amount. The effect's type is then overwritten, so that the amount
      // counts towards the reorganisation's price, and the total goes straight into the item's
      // list without the item being used.
      auto total = combat_test::MakeTotal(
          combat_test::MakeTrigger(combat_test::ActionTrigger::onUse, {}, {}), c.extraCost);
      total->effect->type = Item2::Effect::Type::ChangeCostOfReorganize;
      pricey->effectTotals.push_back(total);
    }
    if (c.chargesRunning)
      b.director->gameObject()->AddComponent<game::CR8Manager>()->isRunning = true;
    // Set after combat has started, so the row's number stands whatever the start of the battle
    // gave the player.
    b.player->AP = c.ap;
    b.director->ReorganizeButton();
    EXPECT_EQ(b.director->inSpecialReorg, c.opens);
    EXPECT_EQ(b.player->AP, c.apAfter);
    EXPECT_EQ(b.WindowOpen("UIADEnergy"), c.energyWindow);
    // The texts come from the table in ReorgWorld: gm17 is "Done" and gm16 is "Reorganise".
    if (c.opens) {
      EXPECT_EQ(b.director->inventoryPhase, InvPhase::open);
      EXPECT_TRUE(b.director->finishReorganizingButton->activeSelf());
      EXPECT_EQ(ReorgWorld::LabelOf(b.director->finishReorganizingButton), "Done");
      EXPECT_EQ(b.director->promptText->text, "Reorganise");
    }
  }
}

// Having no refill left does not keep the window shut. It adds a logged message, and that message
// is the difference between the first two rows.
TEST(ReorgPhaseTest, ShortOfActionPointsBothButtonsOpenOneEnergyWindowEvenWithNoRefillsLeft) {
  struct Case {
    const char* name;
    bool scratch;
    int adRefills;
    bool toldNoPointsLeft;
  };
  const Case cases[] = {
      {"scratch with a refill left", true, 1, false},
      {"scratch with no refill left", true, 0, true},
      {"reorganise with no refill left", false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Battle b(true);
    b.player->AP = 0;
    b.player->APAdChance = c.adRefills;
    // Capture begins after the world is built, so lines logged during the setup cannot be taken
    // for the button's message.
    engine::Log::StartCapture();
    if (c.scratch)
      b.director->ScratchButton();
    else
      b.director->ReorganizeButton();
    bool told = false;
    // The range expression is evaluated once, so capture stops once and the loop walks that one
    // list. Texts has no entry for gm15 and hands back an unknown key unchanged, which is why the
    // search is for the key.
    for (const std::string& line : engine::Log::StopCapture())
      told |= line.find("gm15") != std::string::npos;
    EXPECT_EQ(told, c.toldNoPointsLeft);
    // Counts the windows instead of using WindowOpen, which would also be true if two had been
    // opened.
    EXPECT_EQ(b.ui->FindUI("Prefabs/UI/UIADEnergy").size(), 1u);
  }
}

// The prices in the rows agree with 3 + floor + earlier skips: 3 + 2 + 0 = 5, 3 + 2 + 1 = 6 and 3
// + 4 + 2 = 9. The player starts with 20 health, so the last of these leaves 11.
TEST(ReorgPhaseTest, ACurseThatFitsNowhereOffersTheHealthSkipPricedByFloorAndSkips) {
  struct Case {
    const char* name;
    bool fits;
    int floor;
    int skippedBefore;
    bool byAd;
    const char* label;  // of the skip button, when shown
    int healthAfter;
  };
  const Case cases[] = {
      {"a curse that fits shows only the ad skip", true, 2, 0, true, "", 20},
      {"first skip on floor 2 costs 5", false, 2, 0, false, "Skip -5 HP", 15},
      {"one skip before makes it 6", false, 2, 1, false, "Skip -6 HP", 14},
      {"floor 4 with two skips costs 9", false, 4, 2, false, "Skip -9 HP", 11},
      {"the ad skip takes no health", false, 2, 0, true, "Skip -5 HP", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReorgWorld w;
    game::Status* hero = w.AddPlayer(20);
    w.AddGrid(2, 1);
    w.Collide(w.AddItem("Stone", {0, 0}));
    // The grid has two cells and the stone fills one. The rock takes the other, leaving no room
    // for the 1 x 1 curse.
    if (!c.fits) w.Collide(w.AddItem("Rock", {1, 0}));
    w.engine.Step(1);
    w.director->player = engine::World::FindObjectOfType<game::Player>();
    w.director->floor_ = c.floor;
    w.director->cursesSkipped = c.skippedBefore;
    // Out of battle a skip points the player at the map.
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
    tutorial->SetEnabled(false);
    tutorial->mapGo = engine::GameObject::Create("MapButton");
    tutorial->Hand = engine::GameObject::Create("Hand")->transform();
    // Hidden beforehand, so finding the hand active at the end shows that the skip turned it on.
    tutorial->Hand->gameObject()->SetActive(false);
    w.director->tutorialManager = tutorial;
    w.flow->InCurse = true;
    Item2* curse = w.AddCurse();
    // Taken before the skip because a Ref turns false once its object is destroyed. The raw curse
    // pointer would dangle and could not be tested.
    const engine::Ref<engine::GameObject> curseObject(curse->gameObject());
    engine::Routine lift = w.director->CreateCurseReorg({curse->gameObject()});
    w.director->StartRoutine(std::move(lift));
    // One step is enough for the phase, the prompt and the buttons. The lift itself takes longer,
    // and ANewCurseIsLiftedAboveTheBackpackAndDrawnOverIt gives it forty steps.
    w.engine.Step(1);

    EXPECT_EQ(w.director->inventoryPhase, InvPhase::specialReorganization);
    // The flag stays false although skip buttons are on show: a curse's skips do not depend on it.
    EXPECT_FALSE(w.director->skippableReorganization);
    // Both cells are offered as areas in every row, including those where items fill them.
    EXPECT_EQ(w.director->areasForSpecialReorganization.size(), 2u);
    EXPECT_EQ(w.director->promptText->text, "Place curse");
    EXPECT_TRUE(w.director->skipReorganizeADButton->activeSelf());
    EXPECT_EQ(w.director->skipReorganizingButton->activeSelf(), !c.fits);
    if (!c.fits) {
      // The label is the gm20 text "Skip -/x HP" with /x replaced by the price, so a price of 5
      // reads "Skip -5 HP".
      EXPECT_EQ(ReorgWorld::LabelOf(w.director->skipReorganizingButton), c.label);
    }

    // The ad row calls the director's handler directly, so no ad has to run in the test.
    if (c.byAd)
      w.director->OnADSkipCurseSuc();
    else
      w.director->SkipReorganizeButton();
    w.engine.Step(1);
    EXPECT_EQ(hero->health, c.healthAfter);
    // Either skip raises the count, so a skip by ad also makes the next health skip dearer.
    EXPECT_EQ(w.director->cursesSkipped, c.skippedBefore + 1);
    EXPECT_FALSE(curseObject) << "the curse is gone";
    EXPECT_FALSE(w.director->inSpecialReorg);
    EXPECT_EQ(w.director->inventoryPhase, InvPhase::open);
    EXPECT_FALSE(w.flow->InCurse);
    EXPECT_TRUE(tutorial->Hand->gameObject()->activeSelf()) << "no map tip after the skip";
  }
}

TEST(ReorgPhaseTest, APlacementWithoutCursesKeepsTheCallersSkippableAndDimsOtherCells) {
  ReorgWorld w;
  w.AddGrid(2, 1);
  // The dimming is read back from these renderers, so they must be on the cells before the phase
  // is entered.
  for (engine::GameObject* cell : engine::World::FindGameObjectsWithTag("GridSquare"))
    cell->AddComponent<engine::SpriteRenderer>();
  w.engine.Step(1);
  Item2* made = w.AddItem("Made", {5, 5}, {}, {ItemType::Weapon}, false);
  // The area {1, 0} is the one allowed cell. The first flag comes back as skippableReorganization,
  // which a curse placement leaves false.
  w.director->EnterSpecialOrganization({made->gameObject()}, {{1, 0}}, true, false);
  EXPECT_TRUE(w.director->skippableReorganization);
  EXPECT_EQ(w.director->inventoryPhase, InvPhase::specialReorganization);
  EXPECT_FALSE(w.director->skipReorganizeADButton->activeSelf());
  // The same button reads "Done" in a bought reorganisation. "FINISH" is not among the texts of
  // ReorgWorld's table.
  EXPECT_EQ(ReorgWorld::LabelOf(w.director->finishReorganizingButton), "FINISH");
  for (engine::GameObject* cell : engine::World::FindGameObjectsWithTag("GridSquare")) {
    const engine::Color c = cell->GetComponent<engine::SpriteRenderer>()->color;
    // The cell at x = 1 is the allowed one and keeps full colour; the cell at x = 0 drops to 0.45.
    const float kept = cell->transform()->localPosition().x == 1 ? 1.f : 0.45f;
    EXPECT_FLOAT_EQ(c.r, kept);
    EXPECT_FLOAT_EQ(c.a, kept) << "alpha is dimmed too";
  }
}

TEST(ReorgPhaseTest, TheItemChoicePromptNamesTheRequiredTypes) {
  using Req = game::EventButton::Requirements;
  struct Case {
    std::vector<ItemType> types;
    Req requirement;
    const char* prompt;
  };
  // Two types are joined by "or"; three take commas with "or" before the last. Any gets the gm9
  // text when the requirement is itemSacrifice, but under itemSelect it goes through the ordinary
  // wording and gives "Choose a Any!".
  const Case cases[] = {
      {{ItemType::Weapon}, Req::itemSelect, "Choose a Weapon!"},
      {{ItemType::Weapon, ItemType::Shield}, Req::itemSelect, "Choose a Weapon or Shield!"},
      {{ItemType::Weapon, ItemType::Shield, ItemType::Bow},
       Req::itemSacrifice,
       "Choose a Weapon, Shield, or Bow!"},
      {{ItemType::Any}, Req::itemSacrifice, "Pick anything"},
      {{ItemType::Any}, Req::itemSelect, "Choose a Any!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    ReorgWorld w;
    w.engine.Step(1);
    auto* choice = engine::GameObject::Create("Choice")->AddComponent<game::EventButton>();
    choice->requiredItemType = c.types;
    choice->requirement = c.requirement;
    w.director->ChooseMatchingItem(choice, true);
    EXPECT_EQ(w.director->promptText->text, c.prompt);
    EXPECT_EQ(w.director->inventoryPhase, InvPhase::choose);
    // Expected for itemSelect rows as well as itemSacrifice ones, since each row makes the call
    // with true.
    EXPECT_TRUE(w.director->destroySelectedItem);
    EXPECT_EQ(w.director->eventButton.Get(), choice);
    EXPECT_FALSE(w.director->inSpecialReorg) << "the choice is no reorganisation";
  }
}

// The Purse character's bonus item, over a spawn pool of one gem.
struct Bonus : ReorgWorld {
  game::Player* player = nullptr;
  std::shared_ptr<engine::Template> gem;

  explicit Bonus(game::CharacterName character) {
    AddPlayer(20);
    player = engine::World::FindObjectOfType<game::Player>();
    player->characterName = character;
    director->player = player;
    std::vector<std::string> errors;
    // The collider's height of 2 matters: half of it goes into the item's distance below the
    // banner, which a later test checks.
    gem = engine::Template::Create(
        "test/Gem.json",
        {{"name", "Gem"},
         {"components",
          {{{"type", "Item2"}},
           {{"type", "ItemMovement"}},
           {{"type", "BoxCollider2D"}, {"fields", {{"size", {{"x", 1}, {"y", 2}}}}}}}}},
        errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    // With a single template in the pool, whichever entry the random choice takes is a Gem, so
    // GemsMade can count the bonus items by name.
    director->itemCatalogue = {gem};
    director->reorganizePrompt = engine::GameObject::Create("Banner");
    director->reorganizePrompt->transform()->SetPosition({2, 5, 0});
    // Starts hidden, so a test can see that making the item is what shows the banner.
    director->reorganizePrompt->SetActive(false);
    engine.Step(1);
  }

  int GemsMade() {
    int n = 0;
    // Instances carry a suffix, as in "Coin(Clone)", so names are matched by their beginning.
    // rfind with position 0 matches only at the start of the name.
    for (Item2* item : engine::World::FindObjectsOfType<Item2>())
      n += item->gameObject()->name().rfind("Gem", 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST(ReorgPhaseTest, TheBonusItemComesOnlyToPurseOffTheIntroFloorAtMostThreeTimesABattle) {
  struct Case {
    const char* name;
    game::CharacterName character;
    bool introFloor;
    int made;
  };
  const Case cases[] = {
      {"Purse, three of sixty enemy turns", game::CharacterName::Purse, false, 3},
      {"another character", game::CharacterName::Tote, false, 0},
      {"the intro floor", game::CharacterName::Purse, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bonus b(c.character);
    if (c.introFloor) {
      b.director->dungeonLevel = std::make_shared<game::DungeonLevel>();
      b.director->dungeonLevel->currentFloor = game::DungeonLevel::Floor::intro;
    }
    // A call may make nothing, depending on the generator. The fixed seed makes every run draw the
    // same numbers.
    engine::Random::InitState(7);
    // The count is not reset between calls, so the sixty turns belong to one battle and the limit
    // of three applies to them together.
    for (int turn = 0; turn < 60; ++turn) b.director->ConsiderReorganizeItem();
    EXPECT_EQ(b.director->battleSpawnItems, c.made);
    EXPECT_EQ(b.GemsMade(), c.made);
    // A new battle starts the count again.
    b.director->battleSpawnItems = 0;
    if (c.made > 0) {
      b.director->ConsiderReorganizeItem();
      // Calls until the first item appears, within a bound of sixty so that a count stuck at 0
      // fails the test instead of hanging it. Stopping there makes the expected count exactly 1.
      for (int turn = 0; turn < 60 && b.director->battleSpawnItems == 0; ++turn)
        b.director->ConsiderReorganizeItem();
      EXPECT_EQ(b.director->battleSpawnItems, 1);
    }
  }
}

TEST(ReorgPhaseTest, TheBonusItemRidesTheBannerAndGoesWithItOutsideThePlayersTurn) {
  Bonus b(game::CharacterName::Purse);
  b.director->CreateReorganizeItem();
  // Held as a Ref so that the item's destruction can be seen further down.
  engine::Ref<engine::GameObject> item = b.director->reorgnizeItem;
  ASSERT_TRUE(item);
  EXPECT_TRUE(b.director->reorganizePrompt->activeSelf());
  // Below the banner by half the item's height and half a unit.
  EXPECT_FLOAT_EQ(b.director->reorgGlobal.y, 5 - 1 - 0.5f);
  // The new item waits far off screen until the next step moves it to its place under the banner.
  EXPECT_FLOAT_EQ(item->transform()->position().x, -999);
  b.engine.Step(1);
  EXPECT_FLOAT_EQ(item->transform()->position().x, 2);
  EXPECT_FLOAT_EQ(item->transform()->position().y, 3.5f);

  // Bonus never starts combat, so the flow is outside the player's turn, and hiding the banner is
  // enough to remove the item.
  b.director->reorganizePrompt->SetActive(false);
  b.engine.Step(2);
  EXPECT_FALSE(item) << "a hidden banner's item goes out of the player's turn";
  EXPECT_FALSE(b.director->reorgnizeItem);
}

// A test build that always offers the bonus item offers its own template when it names one.
TEST(ReorgPhaseTest, ATestBuildOffersItsOwnBonusItem) {
  Bonus b(game::CharacterName::Purse);
  auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  tutorial->playType = game::TutorialManager::PlayType::testing;
  tutorial->alwaysGenerateReorganizeItem = true;
  b.director->tutorialManager = tutorial;
  std::vector<std::string> errors;
  tutorial->reorganizeItem = engine::Template::Create(
      "test/Coin.json",
      {{"name", "Coin"}, {"components", {{{"type", "Item2"}}, {{"type", "ItemMovement"}}}}},
      errors);
  ASSERT_TRUE(errors.empty());
  // A single call with no seed set must produce the item, so the test build's flag has to bypass
  // the chance that the ordinary path depends on.
  b.director->ConsiderReorganizeItem();
  ASSERT_TRUE(b.director->reorgnizeItem);
  EXPECT_EQ(b.director->reorgnizeItem->name(), "Coin(Clone)");
  // The catalogue still holds the Gem, so this shows that the tutorial's template replaced the
  // random choice and was not added to it.
  EXPECT_EQ(b.GemsMade(), 0);
}

TEST(ReorgPhaseTest, ANewCurseIsLiftedAboveTheBackpackAndDrawnOverIt) {
  ReorgWorld w;
  w.AddGrid(1, 1);
  w.engine.Step(1);
  // Starts away from the lift's goal of (0, 3.2), so the final position proves that it moved.
  Item2* curse = w.AddCurse({4, -2});
  auto* sprite = curse->gameObject()->AddComponent<engine::SpriteRenderer>();
  engine::GameObject* preview = engine::GameObject::Create("MousePreview", curse->transform());
  curse->itemMovement->mousePreview = preview->transform();
  curse->itemMovement->mousePreviewRenderer = preview->AddComponent<engine::SpriteRenderer>();
  preview->SetActive(false);
  w.director->StartRoutine(w.director->CreateCurseReorg({curse->gameObject()}));
  // Long enough for the lift to finish, since the position is then compared exactly.
  w.engine.Step(40);
  EXPECT_EQ(w.director->curseItem.Get(), curse->gameObject());
  EXPECT_EQ(curse->transform()->position(), (engine::Vec3{0, 3.2f, 0}));
  EXPECT_EQ(sprite->sortingOrder, 15);
  EXPECT_TRUE(preview->activeSelf());
  // The preview is drawn beneath the curse's own sprite, 2 against 15.
  EXPECT_EQ(curse->itemMovement->mousePreviewRenderer->sortingOrder, 2);
  EXPECT_EQ(w.director->areasForSpecialReorganization, (std::vector<engine::Vec2>{{0, 0}}));
}

TEST(ReorgPhaseTest, AnEventAsksWhetherAnItemOfATypeIsAnywhereInTheScene) {
  ReorgWorld w;
  w.AddItem("Offered", {0, 6}, {}, {ItemType::Weapon}, false);
  // Consumable is the second of this item's types, so the query has to look through the whole list
  // and not just its first entry.
  w.AddItem("Packed", {0, 0}, {}, {ItemType::Armor, ItemType::Consumable}, true);
  EXPECT_TRUE(w.director->ContainesReorganizeItem(ItemType::Weapon));
  EXPECT_TRUE(w.director->ContainesReorganizeItem(ItemType::Consumable));
  EXPECT_FALSE(w.director->ContainesReorganizeItem(ItemType::Shield));
  // No item here carries Any. It matches as a wildcard, not as a type in an item's list.
  EXPECT_TRUE(w.director->ContainesReorganizeItem(ItemType::Any));
}

}  // namespace
