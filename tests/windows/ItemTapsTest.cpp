// Taps on items played through the engine's pointer input: the first tap describes the item in
// the description window, a second tap on the same item uses it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "dungeon/WheelMaster.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "items/ContextMenuManager.h"
#include "items/Status.h"
#include "presentation/Card.h"
#include "progression/InventoryManager.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/SaveManager.h"
#include "tests/backpack/PackWorld.h"
#include "windows/UIStoreDescription.h"
#include "windows/UIStoreDescriptionLayer.h"

namespace {

using namespace pack_world;
using game::UIStoreDescription;
using game::UIStoreDescriptionLayer;
using BattlePhase = game::GameFlowManager::BattlePhase;

/// The backpack scene over this folder's window templates, with the window manager running, in
/// the player's turn against a living enemy: a tapped combo item that the combat flow takes is
/// selected.
class ItemTaps : public PackWorld {
 public:
  // Built after the engine has been rebuilt and destroyed before the base class tears the engine
  // down, so the services stop while the engine is still there.
  std::unique_ptr<engine::ServiceCore> core;
  // True only while SetUp runs Rebuild, which enters SetUp a second time. The inner call stops
  // after the base scene is made; without the flag each inner call would rebuild again.
  bool rebuilding_ = false;

  // Replaces the base engine with one that reads this folder's content, then starts the window
  // services, then sets the battle state. The battle fields come last because Rebuild makes a new
  // scene, with a new director and flow.
  void SetUp() override {
    PackWorld::SetUp();
    if (rebuilding_) return;  // the scene of the fresh engine, made inside Rebuild
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/tests/windows/content";
    options.generatedContentDir = "";
    rebuilding_ = true;
    Rebuild(std::move(options));
    rebuilding_ = false;
    game::GameManager::ClearBlocks();
    core = std::make_unique<engine::ServiceCore>();
    core->RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core->RegisterProvider(std::make_unique<game::UIProvider>());
    engine::Task<void> run = core->Run();
    // Run is a task that needs a frame to finish. No test may open a window before it has, so the
    // next line checks it.
    engine->Step(1);
    ASSERT_TRUE(run.IsCompleted());
    director->inventoryPhase = Phase::locked;
    director->targetedEnemy = GameObject::Create("Enemy")->AddComponent<game::Enemy>();
    flow->battlePhase = BattlePhase::playerTurn;
    flow->actionFinished = flow->actionPerformed = true;
  }
  void TearDown() override {
    // Blocks are held in static state and outlive the scene. A row that blocks with "UIOption"
    // would otherwise leave every later test without taps.
    game::GameManager::ClearBlocks();
    core.reset();
    PackWorld::TearDown();
  }

  /// A combo item that costs nothing.
  ItemMovement* Usable(const std::string& name, Vec2 at, bool inGrid) {
    // Items differ between tests by name, place and whether they sit in the grid. That last flag
    // decides whether a second tap can use them.
    ItemMovement* m = MakeItem(name, at, 1, inGrid);
    Item2* item = ItemOf(m);
    item->playType = Item2::PlayType::Combo;
    item->costs.push_back(std::make_shared<Item2::Cost>());
    return m;
  }
  static Item2* ItemOf(ItemMovement* m) { return m->gameObject()->GetComponent<Item2>(); }
  // Reads the flow's current selection, so it tells that the item was taken, not how often. Two
  // items can't both be used at once by this measure.
  bool Used(ItemMovement* m) const { return flow->selectedItem.Get() == ItemOf(m); }

  /// Plays a pointer script (points in world units) and lets it run out.
  void Play(const std::vector<std::pair<std::string, Vec2>>& steps) {
    // Each step becomes one script line. {"down", {2, 0}} gives "down" followed by the screen
    // coordinates of that world point, while "wait" ignores its point.
    std::string script;
    for (const auto& [command, at] : steps)
      script += command == "wait" ? "wait 2\n" : command + " " + Num(Screen(at)) + "\n";
    std::string error;
    auto parsed = engine::ScriptedInput::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    engine->GetSystem<engine::InputSystem>()->SetScript(std::move(parsed));
    // The frame count is fixed whatever the script's length, so a longer script has to fit into
    // twelve frames or the caller checks too early. A script may end with the pointer still down;
    // a later Play then continues that press.
    for (int frame = 0; frame < 12; ++frame) engine->Step(1);
  }
  // Twelve frames pass with each tap, so two calls in a row are two separate clicks.
  void Tap(Vec2 at) { Play({{"tap", at}}); }
};

TEST_F(ItemTaps, TheFirstTapDescribesAndASecondTapOnTheSameItemUsesIt) {
  ItemMovement* sword = Usable("Sword", {2, 0}, true);
  ItemMovement* shield = Usable("Shield", {2, 2}, true);

  Tap({2, 0});
  EXPECT_EQ(UIStoreDescription::CurrentItem(), sword);
  EXPECT_FALSE(Used(sword));

  Tap({2, 2});  // another item in between moves the description and uses nothing
  EXPECT_EQ(UIStoreDescription::CurrentItem(), shield);
  EXPECT_FALSE(Used(shield));
  // The sword had its first tap already, but the shield's description came in between. What counts
  // is the item described now, so this is a first tap again.
  Tap({2, 0});
  EXPECT_EQ(UIStoreDescription::CurrentItem(), sword);
  EXPECT_FALSE(Used(sword));

  Tap({2, 0});
  EXPECT_TRUE(Used(sword));
  EXPECT_EQ(UIStoreDescription::CurrentItem(), sword) << "the description stays";
  // Four taps and three changes of description have gone through one window; none of them opened
  // another.
  EXPECT_EQ(core->Get<game::IUI>()->FindUI("UIStoreDescription").size(), 1u);
}

TEST_F(ItemTaps, AnItemOutsideTheGridIsDescribedAtThePressAndNeverUsedByATap) {
  ItemMovement* loose = Usable("Loose", {-2, 1}, false);
  // The pointer stays down at the end of this script, so the description can only come from the
  // press and not from a finished click.
  Play({{"down", {-2, 1}}});
  EXPECT_EQ(UIStoreDescription::CurrentItem(), loose) << "described at the press";
  // Ends the held press and adds a whole tap. That makes two clicks on an item already described,
  // which would use it if it lay in the grid.
  Play({{"up", {-2, 1}}, {"tap", {-2, 1}}});
  EXPECT_EQ(UIStoreDescription::CurrentItem(), loose);
  EXPECT_FALSE(Used(loose));
}

TEST_F(ItemTaps, AnItemDraggedAfterBeingLiftedFromTheGridIsUsedByItsSecondTap) {
  ItemMovement* lifted = Usable("Lifted", {-2, 1}, false);
  // Takes the place of the first tap: it returns false for an item not yet described and leaves it
  // described for the click below.
  ASSERT_FALSE(UIStoreDescription::ShowDescription(lifted));
  // The item is outside the grid, like the loose one that no tap uses. These two flags are what
  // makes its tap count as a use.
  lifted->isDragging = lifted->liftedFromGrid = true;
  engine::PointerEventData tap;
  // Calls the click handler directly, since a scripted press would act on the drag state set above
  // before any click came.
  ItemOf(lifted)->OnPointerClick(tap);
  EXPECT_TRUE(Used(lifted));
}

// One condition that must swallow taps. The functions take the fixture as an argument because each
// row runs in a new scene, where a director captured earlier would be gone.
struct GateRow {
  std::string name;
  std::function<void(ItemTaps&)> set;
  // Lifts the gate again, for the gates a tap can be seen to pass once more; or empty.
  std::function<void(ItemTaps&)> lift;
};

// Creates the menu when main() finds none and otherwise changes the one there, so a row's lift
// acts on the same menu as its set.
void SetMenu(game::ContextMenuManager::CurrentState state) {
  game::ContextMenuManager* menu = game::ContextMenuManager::main();
  if (!menu) menu = GameObject::Create("Menu")->AddComponent<game::ContextMenuManager>();
  menu->currentState = state;
}

TEST_F(ItemTaps, TapsAreDroppedWhileAWindowBlocksOrASaveRuns) {
  using State = game::ContextMenuManager::CurrentState;
  const std::vector<GateRow> rows = {
      {"a blocking window", [](ItemTaps&) { game::GameManager::SetBlockTrue("UIOption"); }, {}},
      {"a save running",
       [](ItemTaps& t) {
         auto* save = GameObject::Create("Save")->AddComponent<game::SaveManager>();
         save->isSavingOrLoading = true;
         // The director is read when the row runs, so the save manager goes to the director of
         // this round's scene.
         t.director->saveManager = save;
       },
       {}},
      {"the context menu open", [](ItemTaps&) { SetMenu(State::menuOpen); },
       [](ItemTaps&) { SetMenu(State::noMenu); }},
      {"the context menu showing a card", [](ItemTaps&) { SetMenu(State::viewingCard); },
       [](ItemTaps&) { SetMenu(State::noMenu); }},
  };
  for (const GateRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The framework has already called SetUp once, so each round tears down first. The last
    // round's scene is left to the framework's own TearDown, and the calls stay paired.
    TearDown();
    SetUp();
    ItemMovement* sword = Usable("Sword", {2, 0}, true);
    row.set(*this);
    // With the gate open, the first of these taps would describe the sword and the second use it.
    // The two checks below therefore cover both effects.
    Tap({2, 0});
    Tap({2, 0});
    EXPECT_EQ(UIStoreDescription::CurrentItem(), nullptr);
    EXPECT_FALSE(Used(sword));
    // Calling an empty std::function throws, so rows without a lift end here.
    if (!row.lift) continue;
    row.lift(*this);
    // Were the dropped taps remembered, this third one would use the sword. It only describes, so
    // they left nothing behind.
    Tap({2, 0});
    EXPECT_EQ(UIStoreDescription::CurrentItem(), sword) << "a tap describes again";
    EXPECT_FALSE(Used(sword));
  }
}

TEST_F(ItemTaps, APressThatDragsOrEndsOverAnotherObjectIsNoTap) {
  ItemMovement* sword = Usable("Sword", {2, 0}, true);
  ItemMovement* shield = Usable("Shield", {2, 2}, true);
  // The sword is described first so that any press below wrongly taken for a tap would show as a
  // use.
  Tap({2, 0});
  ASSERT_EQ(UIStoreDescription::CurrentItem(), sword);

  // Past the drag threshold and back onto the item: a drag, and a combo item is not picked up.
  Play({{"down", {2, 0}}, {"move", {2, 1}}, {"move", {2, 0}}, {"up", {2, 0}}});
  EXPECT_FALSE(Used(sword));
  // Pressed on the sword and released on the shield: neither the object pressed nor the one under
  // the release gets a click.
  Play({{"down", {2, 0}}, {"up", {2, 2}}});
  EXPECT_FALSE(Used(sword));
  EXPECT_EQ(UIStoreDescription::CurrentItem(), sword) << "nor a tap on the other item";
  EXPECT_FALSE(Used(shield));

  Tap({2, 0});
  EXPECT_TRUE(Used(sword)) << "the description still stood";
}

TEST_F(ItemTaps, AHiddenDescriptionIsShownAgainByTheNextTapBeforeAnyUse) {
  ItemMovement* sword = Usable("Sword", {2, 0}, true);
  Tap({2, 0});
  // Hiding switches off the card inside the window and keeps the window itself, so this pointer
  // serves for the whole test.
  auto* window = core->Get<game::IUI>()->GetUI<UIStoreDescription>();
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->m_StoreCardVariant->gameObject()->activeSelf());

  // One call clears the current item, the card and the item's preview copy. With no current item,
  // the next tap has nothing to match and describes again.
  UIStoreDescription::HideDescription();
  EXPECT_EQ(UIStoreDescription::CurrentItem(), nullptr);
  EXPECT_FALSE(window->m_StoreCardVariant->gameObject()->activeSelf());
  EXPECT_FALSE(sword->mousePreview->gameObject()->activeSelf());

  Tap({2, 0});
  EXPECT_EQ(UIStoreDescription::CurrentItem(), sword);
  EXPECT_FALSE(Used(sword));
  EXPECT_TRUE(window->m_StoreCardVariant->gameObject()->activeSelf());
  Tap({2, 0});
  EXPECT_TRUE(Used(sword));
}

// A press beside the items puts the description away; a press on an item, on a piece of one or
// on the description's own collider leaves it to the tap.
TEST_F(ItemTaps, APressBesideTheItemsHidesTheDescription) {
  GameObject::Create("Inventory Manager")->AddComponent<game::InventoryManager>();
  ItemMovement* sword = Usable("Sword", {2, 0}, true);
  // A child of the sword with a collider of its own, 1.5 units below the item's centre. A press
  // that hits it must be traced to the item it belongs to.
  GameObject* piece = GameObject::Create("Hilt", sword->transform());
  piece->transform()->SetPosition({2, -1.5f, 0});
  piece->AddComponent<engine::BoxCollider2D>();
  GameObject* description = GameObject::Create("Card Face");
  // The tag is what sets this collider apart from "Other" below, which is built the same way
  // without one.
  description->SetTag("StoreDescription");
  description->transform()->SetPosition({-2, -3, 0});
  description->AddComponent<engine::BoxCollider2D>();
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetPosition({-2, 3, 0});
  other->AddComponent<engine::BoxCollider2D>();

  Tap({2, 0});
  ASSERT_EQ(UIStoreDescription::CurrentItem(), sword);
  for (Vec2 kept : {Vec2{2, -1.5f}, Vec2{-2, -3}}) {
    Tap(kept);
    EXPECT_EQ(UIStoreDescription::CurrentItem(), sword) << kept.x << "," << kept.y;
  }
  // The first point hits the untagged collider, the second a spot where this test has put nothing.
  // Both must hide the description, so hitting some collider is not enough to keep it.
  for (Vec2 beside : {Vec2{-2, 3}, Vec2{1, -4}}) {
    // The press beside in the round before has hidden the description, so it has to stand again
    // before the next point is tried.
    Tap({2, 0});
    ASSERT_EQ(UIStoreDescription::CurrentItem(), sword);
    Tap(beside);
    EXPECT_EQ(UIStoreDescription::CurrentItem(), nullptr) << beside.x << "," << beside.y;
    EXPECT_FALSE(sword->mousePreview->gameObject()->activeSelf());
  }
  Tap({2, 0});
  EXPECT_FALSE(Used(sword)) << "after a hidden description the tap describes first";
}

// The run director closes the card at the win and when a finish is pressed, though it lies
// below the windows.
// Whatever takes the screen over from the item under the finger takes its card away.
TEST_F(ItemTaps, TheWinTheFinishTheLootTheLevelUpAndTheRunsEndHideTheDescription) {
  const std::vector<std::pair<std::string, std::function<void(game::GameManager&)>>> rows = {
      {"the win", [](game::GameManager& gm) { gm.EndBattle(); }},
      {"a finish with nothing open", [](game::GameManager& gm) { gm.FinishReorganizeButton2(); }},
      {"the loot offer", [](game::GameManager& gm) { gm.StartLimitedItemGetPeriod(); }},
      {"a level-up",
       [](game::GameManager& gm) {
         auto* levelUp = GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
         // The level-up is a routine that the director runs over frames, so its effect is checked
         // only after the steps in the loop below.
         gm.StartRoutine(
             levelUp->ExtendsGrid(-1, std::make_shared<game::LevelUpManager::RewardRecord>()));
       }},
      {"the run's end",
       [](game::GameManager& gm) {
         // Nothing here ends the run by a call. The director is given a player with no health left
         // and has to notice it in the frames that follow.
         GameObject* figure = GameObject::Create("Player");
         auto* player = figure->AddComponent<game::Player>();
         auto* status = GameObject::Create("PlayerStatus")->AddComponent<game::Status>();
         status->parent = figure;
         status->health = 0;
         player->stats = status;
         // With both counts at zero no revive is left, so the death is final.
         player->ReviveTimes = player->ADReviveTimes = 0;
         gm.player = player;
       }},
  };
  for (const auto& [name, close] : rows) {
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    ItemMovement* sword = Usable("Sword", {2, 0}, true);
    Tap({2, 0});
    auto* window = core->Get<game::IUI>()->GetUI<UIStoreDescription>();
    ASSERT_TRUE(window);
    ASSERT_EQ(UIStoreDescription::CurrentItem(), sword);
    // The log is silenced only around the closing calls. No ASSERT stands between the two
    // switches, so an early return can't leave it quiet for later tests.
    engine::Log::SetQuiet(true);
    close(*director);
    engine->Step(2);
    engine::Log::SetQuiet(false);
    EXPECT_EQ(UIStoreDescription::CurrentItem(), nullptr);
    EXPECT_FALSE(window->m_StoreCardVariant->gameObject()->activeSelf());
    EXPECT_FALSE(sword->mousePreview->gameObject()->activeSelf());
  }
}

TEST_F(ItemTaps, WhileAPrizeWheelShowsTheDescriptionLayerHangsUnderItsBox) {
  auto* wheel = GameObject::Create("Wheel")->AddComponent<game::WheelMaster>();
  // The box is a child of the wheel, and its transform is the one the description layer is
  // expected to hang under.
  wheel->eventBoxAnimator =
      GameObject::Create("Box", wheel->transform())->AddComponent<engine::Animator>();
  ItemMovement* sword = Usable("Sword", {2, 0}, true);

  Tap({2, 0});
  EXPECT_EQ(UIStoreDescriptionLayer::CurrentItem(), sword);
  // Each of the two windows keeps its own current item. While the wheel shows, the layer takes the
  // description and the plain window stays empty.
  EXPECT_EQ(UIStoreDescription::CurrentItem(), nullptr);
  auto* layer = core->Get<game::IUI>()->GetUI<UIStoreDescriptionLayer>();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->gameObject()->transform()->parent(), wheel->EventBoxAnimator());
  Tap({2, 0});
  EXPECT_TRUE(Used(sword));

  // Closing the layer removes the window, unlike hiding the plain description, so after a step the
  // lookup by name finds none.
  UIStoreDescriptionLayer::CloseDescription();
  engine->Step(1);
  EXPECT_EQ(UIStoreDescriptionLayer::CurrentItem(), nullptr);
  EXPECT_TRUE(core->Get<game::IUI>()->FindUI("UIStoreDescriptionLayer").empty());
}

TEST_F(ItemTaps, TheFirstTutorialTapsMoveTheTutorialToItsFirstAttack) {
  using Sequence = game::TutorialManager::TutorialSequence;
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  tutorial->playType = game::TutorialManager::PlayType::loadGame;  // its start clears nothing
  tutorial->clickMe = GameObject::Create("ClickMe")->transform();
  ItemMovement* sword = Usable("Sword", {2, 0}, true);
  engine->Step(3);  // its start (a resumed run with no slot) is over
  // Set only after the start has run, since the start could otherwise replace the step chosen
  // here.
  tutorial->tutorialSequence = Sequence::firstCombat;
  tutorial->clickMe->gameObject()->SetActive(true);

  // The describing tap moves the tutorial one step and leaves the pointer hint up. The using tap
  // moves it on again and takes the hint away.
  Tap({2, 0});
  EXPECT_EQ(tutorial->tutorialSequence, Sequence::firstDescription);
  EXPECT_TRUE(tutorial->clickMe->gameObject()->activeSelf());
  Tap({2, 0});
  EXPECT_EQ(tutorial->tutorialSequence, Sequence::firstAttack);
  EXPECT_FALSE(tutorial->clickMe->gameObject()->activeSelf());
  EXPECT_TRUE(Used(sword));
}

TEST_F(ItemTaps, HoveringStopsTheItemsAnimatorAndLeavingHidesItsPreviewCopy) {
  director->saveManager = GameObject::Create("Save")->AddComponent<game::SaveManager>();
  ItemMovement* sword = Usable("Sword", {2, 0}, true);
  sword->animator = sword->gameObject()->AddComponent<engine::Animator>();
  // Switched on by hand, so that the check after the hover shows it untouched and the one after
  // leaving shows who turned it off.
  sword->mousePreview->gameObject()->SetActive(true);

  // A move without a press is a hover. The second move, to (-3, -3), takes the pointer off the
  // sword.
  Play({{"move", {2, 0}}});
  EXPECT_FALSE(sword->animator->enabled());
  EXPECT_TRUE(sword->mousePreview->gameObject()->activeSelf());
  Play({{"move", {-3, -3}}});
  EXPECT_FALSE(sword->mousePreview->gameObject()->activeSelf());
}

}  // namespace
