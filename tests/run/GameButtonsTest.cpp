// The game screen's backpack and ad buttons of the shipped scene call what they name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/AdButton.h"
#include "backpack/ItemMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "run/GameManager.h"
#include "tests/run/ShippedScenePlay.h"

namespace {

using game::GameManager;

// Loads the shipped "Game" scene and runs it for 20 frames, so that GameManager::Instance is set
// before the test body reads it. The tests reach each button through the run director's own fields
// and fire it by onClick or OnAdSuccess, so a button wired wrongly in the scene shows as a wrong
// result on the director or on an item.
class GameButtons : public run_test::ShippedScenePlay {
 protected:
  GameButtons() : ShippedScenePlay("pd-game-buttons") {}
  void SetUp() override {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(20);
    gm = GameManager::Instance.Get();
    ASSERT_TRUE(gm);
  }
  GameManager* gm = nullptr;
};

TEST_F(GameButtons, RotateTurnsEveryLooseItemAQuarterClockwise) {
  auto sword = engine::AssetDatabase::Load<engine::Template>("templates/items/Sword.json");
  ASSERT_TRUE(sword);
  // Starts at rotation 0 under itemsParent, so the one turn checked below is all that the press
  // added.
  engine::GameObject* loose =
      engine::Instantiate(*sword, engine::Vec3{-2, 3, 0}, 0.0f, gm->itemsParent->transform());
  ASSERT_TRUE(loose);
  e.Step(2);
  ASSERT_TRUE(gm->rotateButton);
  auto* button = gm->rotateButton->GetComponent<engine::Button>();
  ASSERT_TRUE(button);
  button->onClick.Invoke();
  // A quarter clockwise from 0 is -90. Adding 360 before fmod gives 270 whether the transform
  // reports -90 or 270 (630 wraps to 270 too).
  EXPECT_NEAR(std::fmod(loose->transform()->rotation() + 360.0f, 360.0f), 270.0f, 0.01f);
}

TEST_F(GameButtons, EachAdButtonShowsItsPlacementAndItsRewardDoesWhatItsNameSays) {
  struct Case {
    engine::GameObject* object;
    std::string placement;
  };
  // The placements are checked for all three before any reward runs, and the ASSERTs end the test
  // on a missing object or component, so the rewards below can dereference them.
  for (const Case& c : {Case{gm->sellReorganizingAnimation.Get(), "sell_x2"},
                        Case{gm->skipReorganizeADButton.Get(), "Skip_Curse"},
                        Case{gm->refreshPropsADButton.Get(), "Item_Fresh"}}) {
    ASSERT_TRUE(c.object) << c.placement;
    auto* ad = c.object->GetComponent<game::AdButton>();
    ASSERT_TRUE(ad) << c.object->name();
    EXPECT_EQ(ad->adPlace(), c.placement) << c.object->name();
  }
  gm->sellReorganizingAnimation->GetComponent<game::AdButton>()->OnAdSuccess();
  EXPECT_EQ(gm->SellMulti, 2) << "the store pays double";
  // Compared with the count just before, so the check does not depend on what the scene's start
  // did to it.
  const int skipped = gm->cursesSkipped;
  gm->skipReorganizeADButton->GetComponent<game::AdButton>()->OnAdSuccess();
  EXPECT_EQ(gm->cursesSkipped, skipped + 1) << "the curses went for free";
}

}  // namespace
