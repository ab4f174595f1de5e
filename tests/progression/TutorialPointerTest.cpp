// The tutorial director's pointers (the click-me marker, the bouncing hand, the map tip, the
// per-step hints) and what a level-up asks of the run director.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameConst.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"
#include "tests/support/FakeAnalysis.h"
#include "tests/support/FakeApp.h"

namespace {

using game::TutorialManager;
using Step = TutorialManager::TutorialSequence;

// A run director and a tutorial director whose own start stays off, with its marker and hand.
struct Pointers : ::testing::Test {
  // Members are built in declaration order, so the engine has to come first: the initialisers
  // below already create objects in it. For the same reason it is the last of them to be
  // destroyed.
  engine::Engine e;
  game::GameManager* gm = engine::GameObject::Create("Director")->AddComponent<game::GameManager>();
  TutorialManager* tutorial =
      engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
  engine::Transform* hand = engine::GameObject::Create("Hand")->transform();
  engine::Transform* marker = engine::GameObject::Create("ClickMe")->transform();

  void SetUp() override {
    // Switched off before the first frame runs, so that frame doesn't start the tutorial. A test
    // that wants the hints given on each frame enables it again itself.
    tutorial->SetEnabled(false);
    tutorial->Hand = hand;
    tutorial->clickMe = marker;
    e.Step(1);
    // The director reaches the pointers through this field: ShowMapBtnTip and
    // EndToteLevelUpTutorial are called on gm, but their effect is checked on the tutorial.
    gm->tutorialManager = tutorial;
  }
};

// The second argument of ShowClickMe limits the call to the hand and the third forces a restart.
// With neither set, repeating the point leaves the running bounce alone, so a caller can ask on
// every frame without pinning the hand to its start height.
TEST_F(Pointers, TheSamePointKeepsOneBounceAndANewPointStartsAnother) {
  tutorial->ShowClickMe({1, 2, 0}, false, false);
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  // 1.7 is the point's y of 2 less 0.3. Seeing the same value again after the forced call below is
  // what shows that the bounce restarted.
  EXPECT_FLOAT_EQ(hand->position().y, 1.7f) << "the hand starts just below the point";
  e.Step(10);
  const engine::Vec3 midway = hand->position();
  EXPECT_GT(midway.y, 1.7f) << "it bounces";
  tutorial->ShowClickMe({1, 2, 0}, false, false);
  EXPECT_FLOAT_EQ(hand->position().y, midway.y) << "the same point doesn't restart the bounce";
  e.Step(1);
  EXPECT_NE(hand->position().y, midway.y) << "and the bounce goes on";

  tutorial->ShowClickMe({1, 2, 0}, true, true);
  EXPECT_FLOAT_EQ(hand->position().y, 1.7f) << "forced: it starts again";
  // Not forced, so the restart comes from the changed point alone. The hand goes to x = -3 while
  // the marker keeps the x = 1 of the earlier calls.
  tutorial->ShowClickMe({-3, 0, 0}, true, false);
  EXPECT_FLOAT_EQ(hand->position().x, -3) << "a new point";
  EXPECT_FLOAT_EQ(marker->position().x, 1) << "hand only: the marker stays where it was";

  tutorial->HideClickMe();
  e.Step(5);
  EXPECT_FALSE(hand->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(hand->position().x, -3) << "the bounce stopped";
}

TEST_F(Pointers, TheMapTipPointsAtTheMapButtonExceptAtTheStepsThatAskForTheMap) {
  tutorial->mapGo = engine::GameObject::Create("MapButton");
  tutorial->mapGo->transform()->SetPosition({4, -6, 3});
  // Hides the pointers first, because a newly created object is active and would otherwise look
  // like a tip that was shown.
  tutorial->HideClickMe();
  for (Step step : {Step::openMap, Step::openMap2}) {
    tutorial->tutorialSequence = step;
    gm->ShowMapBtnTip();
    EXPECT_FALSE(hand->gameObject()->activeSelf()) << static_cast<int>(step);
  }
  tutorial->tutorialSequence = Step::trulyDone;
  gm->ShowMapBtnTip();
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  // The button sits at z = 3 but the marker lands at z = 0: the tip takes only x and y from its
  // target.
  EXPECT_EQ(marker->position(), (engine::Vec3{4, -6, 0}));
}

TEST_F(Pointers, EachPointingStepPointsAtItsTargetEveryFrame) {
  // Its frame step gives the hints; the start of a resumed run without a slot does nothing else.
  tutorial->playType = TutorialManager::PlayType::loadGame;
  tutorial->SetEnabled(true);
  gm->tutorialText2 = engine::GameObject::Create("Hint");
  gm->tutorialText2->AddComponent<engine::Label>();
  gm->rotateButton = engine::GameObject::Create("Rotate");
  gm->rotateButton->transform()->SetPosition({2, 2, 0});
  tutorial->combatEvent = engine::GameObject::Create("Combat")->transform();
  tutorial->combatEvent->SetPosition({5, 1, 0});
  // Lets the newly enabled tutorial get its start over with before a step is chosen by hand.
  e.Step(2);
  tutorial->tutorialSequence = Step::rotateItem;
  e.Step(1);
  // This hint copies x and y and puts the point at z = -1, one unit off the button's own plane,
  // unlike the map tip, which uses 0.
  EXPECT_EQ(tutorial->lastPosition, (engine::Vec3{2, 2, -1}));
  EXPECT_EQ(gm->tutorialText2->GetComponent<engine::Label>()->text, "Rotate the items");

  // Only the step changes here and nothing calls ShowClickMe, so the marker can move only through
  // the tutorial's own frame step.
  tutorial->tutorialSequence = Step::moveToCombat;
  e.Step(1);
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  EXPECT_EQ(marker->position(), (engine::Vec3{5, 1, -1}));
  // The step stays moveToCombat, so the travelling flag alone has to hide the marker.
  gm->travelling = true;
  e.Step(1);
  EXPECT_FALSE(marker->gameObject()->activeSelf()) << "hidden while the token travels";
}

TEST_F(Pointers, TheToteLevelUpTutorialEndsOnlyForTote) {
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
  // Both values are set again for each character, so Tote's pass starts from the same state as
  // Purse's. For Purse the call must leave toteBattle4 and -450 alone; for Tote it moves on to
  // toteChest and brings the prompt back to 0.
  for (game::CharacterName who : {game::CharacterName::Purse, game::CharacterName::Tote}) {
    settings->character = who;
    tutorial->tutorialSequence = Step::toteBattle4;
    gm->PromptTextY = -450;
    gm->EndToteLevelUpTutorial();
    const bool tote = who == game::CharacterName::Tote;
    EXPECT_EQ(tutorial->tutorialSequence, tote ? Step::toteChest : Step::toteBattle4);
    EXPECT_FLOAT_EQ(gm->PromptTextY, tote ? 0 : -450);
  }
}

std::shared_ptr<engine::Template> Cell() {
  std::vector<std::string> errors;
  // In this JSON library a brace list becomes an object when each element is a pair that begins
  // with a string, and an array otherwise. Hence the extra braces around each component: they make
  // three objects inside one array.
  auto made = engine::Template::Create(
      "test/Cell.json",
      {{"name", "Cell"},
       {"tag", "GridSquare"},
       {"components",
        {{{"type", "GridSquare"}},
         {{"type", "SpriteRenderer"}},
         {{"type", "BoxCollider2D"}, {"fields", {{"size", {{"x", 0.9}, {"y", 0.9}}}}}}}}},
      errors);
  // Each template problem becomes a test failure with its own text, but the function still
  // returns, so the test goes on with whatever was made.
  for (const auto& error : errors) ADD_FAILURE() << error;
  return made;
}

TEST_F(Pointers, ALevelUpAsksTheRunDirectorForItsOffersItsPromptAndItsEnd) {
  engine::GameObject::Create("Grid")->SetTag("GridParent");
  auto character = std::make_shared<game::Character>();
  // The bag starts at one cell and may end at 4 x 3, which leaves room for a level-up to add
  // squares.
  character->defaultBagSize = {1, 1};
  character->endingBagSize = {4, 3};
  game::Character::LevelUp level;
  level.xpRequired = 1;
  auto reward = std::make_shared<game::Character::LevelUp::Reward>();
  reward->rewardValue = 1;
  level.rewards.push_back(reward);
  character->levelUps = {level};
  auto* player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
  player->characterProperties = {character};
  player->chosenCharacter = character;
  player->gridPrefab = Cell();
  auto* levelUp = engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
  levelUp->gridSquarePrefab = player->gridPrefab;
  gm->rotateButton = engine::GameObject::Create("Rotate");
  // Cleared here so that the true expected at the end has to come from the level-up itself.
  gm->buttonPressed = false;
  e.Step(1);
  player->SetBagSize();
  // One point meets the required 1 exactly, so a level-up is due when the button is tried.
  player->AddExperience(1);

  ASSERT_TRUE(levelUp->LevelUpButton());
  // At 0.02 s a frame the wait takes 25 frames; 40 frames make 0.8 s and leave a margin.
  e.Step(40);  // the half-second wait before the offer
  ASSERT_TRUE(levelUp->levelingUp);
  EXPECT_EQ(gm->PopExtendPackPanelTimes, 2);
  EXPECT_FALSE(gm->rotateButton->activeSelf());
  EXPECT_FLOAT_EQ(gm->PromptTextY, -450);
  levelUp->EndLevelUp();
  e.Step(2);
  EXPECT_TRUE(gm->buttonPressed) << "a level-up outside a battle ends with ClearLevelUp";
  EXPECT_EQ(gm->inventoryPhase, game::GameManager::InventoryPhase::open);
  EXPECT_FLOAT_EQ(gm->PromptTextY, 0) << "the later prompts of the run would sit too low";
}

TEST_F(Pointers, AnotherSpaceOpensTheExtendPackWindowWhileOffersAreLeftElseTheDiamondShop) {
  auto* levelUp = engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
  struct Case {
    int offersLeft;
    std::string window;
  };
  for (const Case& c :
       {Case{2, "UIExtendPack"}, Case{1, "UIExtendPack"}, Case{0, "UIDiamondContext"}}) {
    gm->PopExtendPackPanelTimes = c.offersLeft;
    engine::Log::StartCapture();
    // The result is false in all three cases, so it can't tell the windows apart; only the prefab
    // named in the logged line does.
    EXPECT_FALSE(levelUp->TryExtendNumberToUnlock()) << "no window manager runs here";
    const std::vector<std::string> lines = engine::Log::StopCapture();
    // Stops the test before lines[0] is read from an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Prefabs/UI/" + c.window + ".prefab is not available"),
              std::string::npos)
        << lines[0];
  }
}

TEST_F(Pointers, WithNoOffersLeftAnotherSpaceIsBoughtWithItsDiamonds) {
  engine::ServiceCore core;
  auto* app = core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
  auto* analysis = core.Bind<game::IAnalysis>(std::make_unique<testing_support::FakeAnalysis>());
  auto* levelUp = engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
  levelUp->Reward = std::make_shared<game::LevelUpManager::RewardRecord>();
  gm->PopExtendPackPanelTimes = 0;
  // A balance equal to the price is enough. The spend reaches the app as a negative change of
  // diamonds.
  app->diamond = game::GameConst::DA_COST_EXTRA_GRID;
  const int before = levelUp->numberToUnlock;
  EXPECT_TRUE(levelUp->TryExtendNumberToUnlock());
  EXPECT_EQ(app->diamonds, std::vector<int32_t>{-game::GameConst::DA_COST_EXTRA_GRID});
  EXPECT_EQ(levelUp->numberToUnlock, before + 1);
  // The first two numbers match because the balance was set to the price: 15 spent out of 15 held.
  EXPECT_EQ(analysis->diamondEvents, std::vector<std::string>{"15 15 2 Diamond_AddSpace"})
      << "the spend is reported with the balance held before it";

  // With 14 held against a price of 15 the call must fail without side effects: the list keeps the
  // single spend from above and the unlock count doesn't move.
  app->diamond = game::GameConst::DA_COST_EXTRA_GRID - 1;
  engine::Log::SetQuiet(true);
  EXPECT_FALSE(levelUp->TryExtendNumberToUnlock()) << "one diamond short";
  engine::Log::SetQuiet(false);
  EXPECT_EQ(app->diamonds.size(), 1u);
  EXPECT_EQ(levelUp->numberToUnlock, before + 1);
}

}  // namespace
