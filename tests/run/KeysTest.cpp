// The keyboard of the game scene through the engine's key input: the controls of every play type,
// the developer keys of the testing play type, and the target switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/GameFlowManager.h"
#include "engine/core/Log.h"
#include "engine/render/PlatformEvents.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "tests/support/CombatWorld.h"
#include "tests/support/PopUpLog.h"

namespace {

using engine::PlatformEvents;
using game::TutorialManager;
using PlayType = TutorialManager::PlayType;
using Phase = game::GameFlowManager::BattlePhase;

// Drives the game scene's keyboard by pushing key events and stepping the engine, then reads the
// result from the director, the battle flow, the player or a loose item. Keys extends the combat
// world with a player, three enemies, one item outside the grid and a tutorial manager that
// supplies the play type. Tests create it as a local object, so a loop over cases gets a fresh
// world each time. Tests that need a battle call ToPlayerTurn first, which also fixes the first
// target.
struct Keys : combat_test::CombatWorld {
  game::Player* player = nullptr;
  // The second argument is the x position, so the three stand from left to right at -2, 0 and 3.
  // The target switch is checked against that order.
  game::Enemy* left = AddEnemy("Left", -2, 10);
  game::Enemy* middle = AddEnemy("Middle", 0, 10);
  game::Enemy* right = AddEnemy("Right", 3, 10);
  // An item outside the grid, which the rotate keys turn.
  game::Item2* loose = AddItem("Loose", {5, 5}, {}, {game::Item2::ItemType::Weapon}, false);
  TutorialManager* tutorial =
      engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();

  Keys() {
    AddPlayer(20);
    // Must follow AddPlayer, which creates the component found here.
    player = engine::World::FindObjectOfType<game::Player>();
    // Only its play type is read here: its own start (rooms, run, backpack) stays off.
    tutorial->SetEnabled(false);
    // Release is the default for these tests, so the developer keys stay off unless a test changes
    // the play type.
    tutorial->playType = PlayType::release;
    // One frame runs before the director is linked to the player and the tutorial, so these links
    // are the ones in force when a test begins.
    engine.Step(1);
    director->player = player;
    director->tutorialManager = tutorial;
  }

  // Starts the battle and waits for the player's turn. A failed ASSERT leaves only this helper,
  // and the calling test goes on.
  void ToPlayerTurn() {
    flow->StartCombat();
    ASSERT_TRUE(StepUntil([&] { return flow->battlePhase == Phase::playerTurn; }));
    director->SelectEnemy(left);
  }

  // Presses the key for one frame, then lets it go.
  void Press(const std::string& key) {
    // The key goes down in one frame and up in the next, so a second Press of the same key counts
    // as a new press.
    PlatformEvents::PushKey({key, true});
    engine.Step(1);
    PlatformEvents::PushKey({key, false});
    engine.Step(1);
  }
};

TEST(Keys, EachKeyActsOnceAsTheTableSays) {
  struct Case {
    std::string key;
    float turn;  // the loose item's rotation afterwards, in 0..360
  };
  // The first three keys turn by -90 degrees, which reads as 270 in the range 0 to 360, and the
  // other three turn by +90.
  const Case cases[] = {{"e", 270}, {"d", 270}, {"right", 270}, {"q", 90}, {"a", 90}, {"left", 90}};
  for (const Case& c : cases) {
    Keys k;
    // Held for five frames: a press is one action.
    PlatformEvents::PushKey({c.key, true});
    k.engine.Step(5);
    PlatformEvents::PushKey({c.key, false});
    k.engine.Step(1);
    EXPECT_FLOAT_EQ(k.loose->transform()->localRotation(), c.turn) << c.key;
  }
}

TEST(Keys, TabSwitchesTheViewAndSpaceEndsTheTurn) {
  Keys k;
  // The map button's active state decides where tab leads: to the map while it is shown, back to
  // the inventory once it is hidden.
  k.director->mapButton = engine::GameObject::Create("MapButton");
  k.Press("tab");
  EXPECT_EQ(k.director->viewingTop, game::GameManager::ViewingTop::map);
  k.director->mapButton->SetActive(false);
  k.Press("tab");
  EXPECT_EQ(k.director->viewingTop, game::GameManager::ViewingTop::inventory);

  k.ToPlayerTurn();
  k.Press("space");
  // Only leaving the player's turn is checked, because the battle may already have moved through
  // later phases in the frames of the press.
  EXPECT_NE(k.flow->battlePhase, Phase::playerTurn);
}

TEST(Keys, NothingActsWhileAnEventIsViewedOrTheRunIsSaved) {
  Keys k;
  k.director->viewingEvent = true;
  k.Press("e");
  EXPECT_FLOAT_EQ(k.loose->transform()->localRotation(), 0);
  // Cleared again so that in the second half the saving flag alone holds the key back.
  k.director->viewingEvent = false;
  auto* saves = engine::GameObject::Create("Saves")->AddComponent<game::SaveManager>();
  k.director->saveManager = saves;
  saves->isSavingOrLoading = true;
  k.Press("e");
  EXPECT_FLOAT_EQ(k.loose->transform()->localRotation(), 0);
}

TEST(Keys, LeftShiftCyclesTheTargetRightwardsSkippingTheDeadAndWrapping) {
  Keys k;
  k.ToPlayerTurn();
  std::vector<std::string> visited;
  // ToPlayerTurn selects Left, so three presses visit Middle, Right and, by wrapping round, Left
  // again.
  for (int i = 0; i < 3; ++i) {
    k.Press("left shift");
    visited.push_back(k.director->targetedEnemy ? k.director->targetedEnemy->gameObject()->name()
                                                : "none");
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Middle", "Right", "Left"}));

  // Left is the target at this point. Without the skip the next press would choose Middle.
  k.middle->dead = true;
  k.Press("left shift");
  EXPECT_EQ(k.director->targetedEnemy.Get(), k.right) << "the dead enemy at 0 is skipped";
}

// No battle is started here, so the selection made by hand has to survive the key.
TEST(Keys, LeftShiftNeedsThePlayersTurn) {
  Keys k;
  k.director->SelectEnemy(k.left);
  k.Press("left shift");
  EXPECT_EQ(k.director->targetedEnemy.Get(), k.left);
}

TEST(DeveloperKeys, ActOnlyInTheTestingPlayTypeWithNoEventOpen) {
  struct Case {
    PlayType playType;
    bool viewingEvent;
    bool acts;
  };
  // The first row is the only one that acts. The second differs from it just in the open event,
  // the last two in the play type.
  const Case cases[] = {{PlayType::testing, false, true},
                        {PlayType::testing, true, false},
                        {PlayType::release, false, false},
                        {PlayType::tutorial, false, false}};
  for (const Case& c : cases) {
    Keys k;
    k.tutorial->playType = c.playType;
    k.director->viewingEvent = c.viewingEvent;
    engine::Log::StartCapture();
    k.Press("8");
    // Read before StopCapture, since the pop-ups are taken from the log being captured.
    const std::vector<std::string> popUps = poptest::PopUpsLogged();
    engine::Log::StopCapture();
    EXPECT_EQ(popUps,
              c.acts ? std::vector<std::string>{"Test Pop Up!"} : std::vector<std::string>{})
        << static_cast<int>(c.playType) << " " << c.viewingEvent;

    // "k" adds experience on every frame it is held.
    const int before = k.player->experience;
    PlatformEvents::PushKey({"k", true});
    // Four held frames give 12 points, that is 3 for each frame. The frame after the release must
    // add nothing.
    k.engine.Step(4);
    PlatformEvents::PushKey({"k", false});
    k.engine.Step(1);
    EXPECT_EQ(k.player->experience - before, c.acts ? 12 : 0)
        << static_cast<int>(c.playType) << " " << c.viewingEvent;
  }
}

}  // namespace
