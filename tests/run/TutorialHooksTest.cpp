// The run director's tutorial hooks, backpack-view buttons, side panels and the after-battle
// level-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AdButton.h"
#include "backpack/CR8Manager.h"
#include "dungeon/DungeonLevel.h"
#include "engine/text/Label.h"
#include "presentation/LanguageManager.h"
#include "progression/Character.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"
#include "tests/support/CombatWorld.h"
#include "tests/support/TestWindows.h"

namespace {

using game::GameManager;
using game::TutorialManager;
using Step = TutorialManager::TutorialSequence;
using PlayType = TutorialManager::PlayType;
using Phase = game::GameFlowManager::BattlePhase;
using Form = GameManager::ERefreshpropBtnType;
using Floor = game::DungeonLevel::Floor;
using game::Item2;

// A button whose first child carries its label.
engine::GameObject* ButtonWithLabel(const std::string& name) {
  engine::GameObject* button = engine::GameObject::Create(name);
  // The label sits on a child, so a test can tell a hidden label from a hidden button: the child's
  // activeSelf answers for the one and the button's own for the other.
  engine::GameObject* face = engine::GameObject::Create(name + "Face", button->transform());
  face->AddComponent<engine::Label>();
  return button;
}

// Reads the text even when the child holding it is switched off, which the boss-floor row below
// relies on. The button must have a label beneath it, since the result of the search is used
// unchecked.
std::string LabelOf(const engine::GameObject* button) {
  return button->GetComponentInChildren<engine::Label>(true)->text;
}

// A run director with a tutorial director whose own start stays off (only its step and play type
// are read), after the director's first frame.
struct Hooks : combat_test::CombatWorld {
  // Created by a member initializer, so it already exists when the constructor body switches it
  // off.
  TutorialManager* tutorial =
      engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();

  Hooks() {
    // Must come before the first step; otherwise the tutorial's own start would run in that frame
    // and could move the step the tests set by hand.
    tutorial->SetEnabled(false);
    // The link is assigned after this frame, so the tests see this tutorial whatever the
    // director's first frame left in the field.
    engine.Step(1);
    director->tutorialManager = tutorial;
  }
};

// The label promises a rarity above the one held: Common and Uncommon both give rare, Rare gives
// legendary, and Legendary, with nothing higher on offer, stays at legendary.
TEST(RefreshButton, ItsLabelFollowsTheRarityHeldAndHidesOnlyInTheNormalFormOnABossFloor) {
  struct Case {
    Item2::Rarity held;
    Form form;
    Floor floor;
    std::string label;
    bool labelShown;
  };
  const std::string rare = "100% <color=#FFEB04>rare</color> items";
  const std::string legendary = "100% <color=#DD2222>legendary</color> items";
  // The last two rows differ only in the form. On the boss floor ENormal hides the label's object
  // while the button itself stays active, and ESimpleBox keeps both visible.
  const Case cases[] = {
      {Item2::Rarity::Common, Form::ENormal, Floor::first, rare, true},
      {Item2::Rarity::Uncommon, Form::ENormal, Floor::first, rare, true},
      {Item2::Rarity::Rare, Form::ENormal, Floor::first, legendary, true},
      {Item2::Rarity::Legendary, Form::ESimpleBox, Floor::first, legendary, true},
      {Item2::Rarity::Common, Form::ENormal, Floor::boss, rare, false},
      {Item2::Rarity::Common, Form::ESimpleBox, Floor::boss, rare, true},
  };
  for (const Case& c : cases) {
    Hooks h;
    // The single item in the backpack sets the rarity held, so it has to be in place before the
    // button is shown.
    h.AddItem("Held", {0, 0})->rarity = c.held;
    h.director->refreshPropsADButton = ButtonWithLabel("Refresh");
    auto* ad = h.director->refreshPropsADButton->AddComponent<game::AdButton>();
    // Starts with the normal placement, so the check on adPlace shows both outcomes: ESimpleBox
    // replaces it with Chestlevel_Refresh, and ENormal leaves it at Item_Fresh.
    ad->InitInfo("Item_Fresh", [] {});
    // Switched off first, so that finding it active afterwards proves the call turned it on.
    h.director->refreshPropsADButton->SetActive(false);
    h.director->dungeonLevel = std::make_shared<game::DungeonLevel>();
    h.director->dungeonLevel->currentFloor = c.floor;
    h.director->ShowRefreshedButton(c.form);
    const engine::GameObject* button = h.director->refreshPropsADButton.Get();
    // The enum values go into the message as numbers, since scoped enums have no stream output of
    // their own; together they identify the row that failed.
    const std::string row = std::to_string(static_cast<int>(c.held)) + " form " +
                            std::to_string(static_cast<int>(c.form)) + " floor " +
                            std::to_string(static_cast<int>(c.floor));
    EXPECT_TRUE(button->activeSelf()) << row;
    EXPECT_EQ(LabelOf(button), c.label) << row;
    EXPECT_EQ(button->transform()->GetChild(0)->gameObject()->activeSelf(), c.labelShown) << row;
    EXPECT_EQ(h.director->BtnRefrehPropType, c.form) << row;
    EXPECT_EQ(ad->adPlace(), c.form == Form::ESimpleBox ? "Chestlevel_Refresh" : "Item_Fresh")
        << row;
  }
}

// The flag given to ShowFinishedButton decides the tip: true shows it and false hides it, while
// the button's label is set by both calls.
TEST(BackpackButtons, FinishShowsItsTextAndTipAndTheSellBonusDoublesUntilHidden) {
  Hooks h;
  auto* tip = engine::GameObject::Create("Tip")->AddComponent<engine::Label>();
  h.director->finishTipText = tip;
  h.director->finishReorganizingButton = ButtonWithLabel("Finish");
  // Hidden beforehand so the check below can see that the call switches the label's object back
  // on.
  h.director->finishReorganizingButton->transform()->GetChild(0)->gameObject()->SetActive(false);
  h.director->ShowFinishedButton(true, "");
  EXPECT_EQ(LabelOf(h.director->finishReorganizingButton.Get()), "FINISH");
  EXPECT_TRUE(
      h.director->finishReorganizingButton->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(tip->gameObject()->activeSelf());
  // The second call reuses the same button, so the earlier text has to be replaced. The expected
  // text is looked up by its key, which keeps the test independent of the wording.
  h.director->ShowFinishedButton(false, "gm23");
  EXPECT_EQ(LabelOf(h.director->finishReorganizingButton.Get()),
            game::LanguageManager::TextOf("gm23"));
  EXPECT_FALSE(tip->gameObject()->activeSelf());

  h.director->sellReorganizingAnimation = engine::GameObject::Create("Sell");
  // Set to true so that the handler's clearing of it can be observed; the same call sets SellMulti
  // to 2 and hides the animation object.
  h.director->preSellStatus = true;
  h.director->OnSell2Handler();
  EXPECT_EQ(h.director->SellMulti, 2);
  EXPECT_FALSE(h.director->sellReorganizingAnimation->activeSelf());
  EXPECT_FALSE(h.director->preSellStatus);
}

// The pointer and the hint text go together: at a hiding step both are switched off by the one
// call, and at other steps in the table both stay as they were.
TEST(TutorialHooks, ThePointerHidesOnlyAtItsSteps) {
  struct Case {
    Step step;
    bool hides;
  };
  const Case cases[] = {{Step::openMap, true},          {Step::firstCombat, true},
                        {Step::firstDescription, true}, {Step::firstAPAD, true},
                        {Step::rotateItem, false},      {Step::trulyDone, false}};
  for (const Case& c : cases) {
    Hooks h;
    h.tutorial->clickMe = engine::GameObject::Create("ClickMe")->transform();
    h.director->tutorialText2 = engine::GameObject::Create("Hint");
    h.director->tutorialText2->AddComponent<engine::Label>();
    // The hint is put up before the row's step is set, so the step bears on the hiding alone. For
    // the rows that don't hide, the hint has to be visible for the check to mean something.
    h.director->ShowTutorialText("Look here");
    h.tutorial->tutorialSequence = c.step;
    h.director->TutorialHideClickMe();
    EXPECT_EQ(h.tutorial->clickMe->gameObject()->activeSelf(), !c.hides)
        << static_cast<int>(c.step);
    EXPECT_EQ(h.director->tutorialText2->activeSelf(), !c.hides) << static_cast<int>(c.step);
  }
}

TEST(TutorialHooks, TheRotateStepEndsWithARotationAndOffersFinishOnceThreeItemsAreIn) {
  Hooks h;
  h.tutorial->tutorialSequence = Step::rotateItem;
  h.director->finishReorganizingButton = ButtonWithLabel("Finish");
  h.director->finishReorganizingButton->SetActive(false);
  // The count is written directly instead of placing items. No method is called on the director
  // either: it notices the count by itself while frames pass.
  h.director->objsInGrid = 2;
  h.engine.Step(2);
  EXPECT_FALSE(h.director->finishReorganizingButton->activeSelf()) << "two items are not enough";
  // The threshold is three: two frames at a count of 2 left the button hidden, and a single frame
  // at 3 is enough to show it.
  h.director->objsInGrid = 3;
  h.engine.Step(1);
  EXPECT_TRUE(h.director->finishReorganizingButton->activeSelf());

  EXPECT_FALSE(h.director->rotateTutorialShown);
  // Offering the finish button does not mark the rotation as shown; it takes an actual rotation to
  // set rotateTutorialShown.
  h.director->RotateAll(90);
  EXPECT_TRUE(h.director->rotateTutorialShown);
}

TEST(TutorialHooks, TheFirstForcedPlacementWaitsForTheSceneThenShowsTheDraggingHand) {
  Hooks h;
  h.tutorial->Hand = engine::GameObject::Create("Hand")->transform();
  // The hand and the hint both start hidden, so the routine itself has to bring them up.
  h.tutorial->Hand->gameObject()->SetActive(false);
  h.director->tutorialText2 = engine::GameObject::Create("Hint");
  h.director->tutorialText2->AddComponent<engine::Label>();
  h.director->tutorialText2->SetActive(false);
  // The routine runs on the director and advances only as the engine is stepped, so the frame
  // counts below measure its wait.
  h.director->StartRoutine(h.director->StartTutorial());
  h.engine.Step(2);
  EXPECT_FALSE(h.director->inSpecialReorg) << "three frames and physics steps pass first";
  // With the two frames before, this makes five, enough to pass the wait. By then the special
  // reorganizing flag, the hand and the hint text are all set.
  h.engine.Step(3);
  EXPECT_TRUE(h.director->inSpecialReorg);
  EXPECT_TRUE(h.tutorial->Hand->gameObject()->activeSelf());
  EXPECT_EQ(h.director->tutorialText2->GetComponent<engine::Label>()->text,
            "Put the items in backpack.");
  // Only an upper bound on the height is checked, so the test fixes the direction of the drag and
  // not its speed.
  h.engine.Step(10);
  EXPECT_LT(h.tutorial->Hand->position().y, 3.5f) << "the hand drags downwards";

  // One call takes away both the hand and the hint, even though the drag was still being animated
  // a frame earlier.
  h.director->HideMoveTutorial();
  EXPECT_FALSE(h.tutorial->Hand->gameObject()->activeSelf());
  EXPECT_FALSE(h.director->tutorialText2->activeSelf());
}

TEST(AfterBattle, ClearLevelUpEndsTheBattleStateAndOpensTheBackpack) {
  Hooks h;
  h.AddPlayer(20);
  h.director->player = engine::World::FindObjectOfType<game::Player>();
  h.AddEnemy("Slime", 1, 30);
  h.flow->StartCombat();
  // The fight has to reach the player's turn first. Without this assertion, the check for
  // outOfBattle could pass on a fight that never began.
  ASSERT_TRUE(h.StepUntil([&] { return h.flow->battlePhase == Phase::playerTurn; }));
  // This flag and the locked phase below are the opposite of what ClearLevelUp should leave, so
  // neither check can pass on a leftover value.
  h.director->buttonPressed = false;
  h.director->inventoryPhase = GameManager::InventoryPhase::locked;
  h.director->ClearLevelUp();
  EXPECT_EQ(h.flow->battlePhase, Phase::outOfBattle);
  EXPECT_EQ(h.director->inventoryPhase, GameManager::InventoryPhase::open);
  EXPECT_TRUE(h.director->buttonPressed);
  // Extra frames give a combat routine that is still alive the chance to change the phase again.
  h.engine.Step(5);
  EXPECT_EQ(h.flow->battlePhase, Phase::outOfBattle) << "the stopped routines don't start a turn";
}

// Two levels of 5 and 10 experience; the second is not in the demo.
std::shared_ptr<game::Character> TwoLevels() {
  auto character = std::make_shared<game::Character>();
  for (int xp : {5, 10}) {
    game::Character::LevelUp level;
    level.xpRequired = xp;
    character->levelUps.push_back(level);
  }
  // The mark matters only when the demo setting is on. The test without that setting takes this
  // level as usual.
  character->levelUps[1].demoEnabled = false;
  return character;
}

// Each press does one of two things: it takes one level and leaves buttonPressed false, or it goes
// on to the loot and sets buttonPressed.
TEST(AfterBattle, APendingLevelUpComesBeforeTheLootOnePressEach) {
  struct Case {
    std::string what;
    int experience;
    bool demo;
    bool levelingOff;  // the testing play type's disableLevelingUp
    int levelAfterFirstPress;
    bool lootOnFirstPress;
  };
  // The first level costs 5, so 5 pays for it exactly and 4 falls one short, which sends the first
  // press straight to the loot. 15 is 5 + 10 and covers both levels, yet the first press still
  // takes only one.
  const Case cases[] = {
      {"one level paid for", 5, false, false, 0, false},
      {"not enough experience", 4, false, false, -1, true},
      {"levelling switched off", 5, false, true, -1, true},
      {"two levels paid for", 15, false, false, 0, false},
  };
  for (const Case& c : cases) {
    Hooks h;
    h.AddPlayer(20);
    auto* player = engine::World::FindObjectOfType<game::Player>();
    h.director->player = player;
    player->chosenCharacter = TwoLevels();
    // Levels count from zero as indexes into levelUps, so -1 means none taken yet and the first
    // level-up brings the player to 0.
    player->level = -1;
    player->experience = c.experience;
    if (c.levelingOff) {
      h.tutorial->playType = PlayType::testing;
      h.tutorial->disableLevelingUp = true;
    }
    h.director->afterBattleButton = ButtonWithLabel("AfterBattle");
    h.director->buttonPressed = false;
    h.director->AfterBattleButton();
    EXPECT_EQ(player->level, c.levelAfterFirstPress) << c.what;
    EXPECT_EQ(h.director->buttonPressed, c.lootOnFirstPress) << c.what;
    // With no further level to pay for, the press that takes the level also changes the button's
    // text to the one under gm14.
    if (c.what == "one level paid for") {
      EXPECT_EQ(LabelOf(h.director->afterBattleButton.Get()),
                game::LanguageManager::TextOf("gm14"));
    }
    if (c.what == "two levels paid for") {
      EXPECT_EQ(LabelOf(h.director->afterBattleButton.Get()), "") << "kept for the next level";
      // The second press takes the level at index 1 and still holds the loot back, so in this row
      // the loot comes at the third press.
      h.director->AfterBattleButton();
      EXPECT_EQ(player->level, 1);
      EXPECT_FALSE(h.director->buttonPressed);
    }
    // Where the first press already gave the loot, the flag is true by now and this further press
    // must not clear it.
    h.director->AfterBattleButton();
    EXPECT_TRUE(h.director->buttonPressed) << c.what << ": the loot at the press after";
  }
}

TEST(AfterBattle, ADemoDoesNotOfferALevelLeftOutOfIt) {
  Hooks h;
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
  // Makes the demoEnabled mark on the second level count.
  settings->isDemo = true;
  h.AddPlayer(20);
  auto* player = engine::World::FindObjectOfType<game::Player>();
  h.director->player = player;
  player->chosenCharacter = TwoLevels();
  // The next level is index 1, whose price of 10 is met exactly, so only its demo mark can be what
  // refuses it.
  player->level = 0;
  player->experience = 10;
  h.director->buttonPressed = false;
  h.director->AfterBattleButton();
  EXPECT_EQ(player->level, 0);
  EXPECT_TRUE(h.director->buttonPressed) << "the loot instead";
}

// The side panels in a scene with a window manager; "UIOption" has a template there, the atlas
// and the statistics have none.
struct Panels : wintest::WindowTest {
  GameManager* director = nullptr;
  void SetUp() override {
    // The base sets up the engine and window manager that the director and the tests use, so it
    // has to run first.
    WindowTest::SetUp();
    director = engine::GameObject::Create("Director")->AddComponent<GameManager>();
    // Lets the director's first frame pass before a test presses anything.
    e.Step(1);
  }
};

// The gate goes up within the call itself, before the window has had a frame to open, and stays up
// while the window is there.
TEST_F(Panels, APanelHoldsTheEventGateUntilItsWindowIsGone) {
  director->ShowOptions();
  EXPECT_TRUE(director->viewingEvent);
  e.Step(3);
  ASSERT_FALSE(ui->FindUI("UIOption").empty()) << "the options window opened";
  EXPECT_TRUE(director->viewingEvent);
  director->ShowOptions();
  e.Step(3);
  EXPECT_EQ(ui->FindUI("UIOption").size(), 1u) << "a second press opens nothing";
  // The window is closed through the window manager and not through the director, which has to
  // find out for itself and lower the gate.
  ui->CloseUI("UIOption");
  e.Step(2);
  EXPECT_FALSE(director->viewingEvent);
}

// The gate must drop again without a window to close; left up, it would block later panels, since
// they are refused while viewingEvent is set.
TEST_F(Panels, AWindowThatCannotOpenLeavesNoGateBehind) {
  director->ShowItemAtlas();
  e.Step(1);
  EXPECT_FALSE(director->viewingEvent);
  director->ShowStats();
  e.Step(1);
  EXPECT_FALSE(director->viewingEvent);
}

TEST_F(Panels, TheyAreRefusedWhileAnEventIsViewedOrARunIsSaved) {
  director->viewingEvent = true;
  director->ShowOptions();
  e.Step(3);
  EXPECT_TRUE(ui->FindUI("UIOption").empty());
  // Cleared so that the second refusal rests on the save alone.
  director->viewingEvent = false;
  auto* saves = engine::GameObject::Create("Saves")->AddComponent<game::SaveManager>();
  director->saveManager = saves;
  saves->isSavingOrLoading = true;
  director->ShowOptions();
  e.Step(3);
  EXPECT_TRUE(ui->FindUI("UIOption").empty());
  // A refused press must not raise the gate either, as no window would follow to lower it.
  EXPECT_FALSE(director->viewingEvent);
}

}  // namespace

namespace {

TEST(BackpackButtons, StopAsksTheRunningEnergyCircuitToStop) {
  Hooks h;
  // The manager is put on the director's own object, and its running flag is set by hand. The test
  // therefore covers the request to stop, not the end of a circuit.
  auto* cr8 = h.director->gameObject()->AddComponent<game::CR8Manager>();
  cr8->isRunning = true;
  h.director->StopRepeatActionButton();
  EXPECT_TRUE(cr8->exit);
}

}  // namespace
