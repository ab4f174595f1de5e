// What the shipped game screen lays over the play and takes away again: the announcement banner
// and the loot's finish tip.
#include <gtest/gtest.h>

#include <string>

#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/text/Label.h"
#include "progression/LevelUpManager.h"
#include "run/GameManager.h"
#include "tests/run/ShippedScenePlay.h"

namespace {

using game::GameManager;

class ScreenOverlays : public run_test::ShippedScenePlay {
 protected:
  ScreenOverlays()
      : ShippedScenePlay(std::string("pd-screen-overlays-") +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  void SetUp() override {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(20);
    gm = GameManager::Instance.Get();
    ASSERT_TRUE(gm && gm->announcementAnimator && gm->finishTipText);
    banner = gm->announcementAnimator->gameObject();
  }

  engine::Label* BannerText() const { return banner->GetComponentInChildren<engine::Label>(); }
  bool TipShown() const { return gm->finishTipText->gameObject()->activeInHierarchy(); }

  GameManager* gm = nullptr;
  engine::GameObject* banner = nullptr;
};

TEST_F(ScreenOverlays, AShortAnnouncementShowsAndGoesByItself) {
  EXPECT_FALSE(banner->activeSelf()) << "the banner shows before anything is announced";
  for (const std::string text : {"Battle!", "Enemy turn"}) {
    SCOPED_TRACE(text);
    gm->Announcement(text);
    e.Step(25);
    ASSERT_TRUE(banner->activeSelf());
    EXPECT_EQ(BannerText()->text, text);
    EXPECT_GT(BannerText()->color.a, 0.9f) << "half a second in, the text is already fading";
    EXPECT_TRUE(StepUntil([&] { return !banner->activeSelf(); }, 75))
        << "the announcement is still up after two seconds";
  }
}

TEST_F(ScreenOverlays, TheWinBannerStaysUntilTheLevelUpIsCleared) {
  gm->Announcement("Battle!");
  ASSERT_TRUE(StepUntil([&] { return !banner->activeSelf(); }, 100));
  gm->EndBattle();
  e.Step(250);
  ASSERT_TRUE(banner->activeSelf()) << "the win banner went by itself";
  EXPECT_FALSE(BannerText()->text.empty());
  EXPECT_FLOAT_EQ(BannerText()->color.a, 1);
  EXPECT_TRUE(gm->announcementAnimator->CurrentStateInfo().IsName("bigAnnouncement"));

  gm->ClearLevelUp();
  EXPECT_TRUE(StepUntil([&] { return !banner->activeSelf(); }, 25))
      << "the win banner stayed after the level-up was cleared";
}

// The tip hangs under the finish button's face, so it leaves with the face and stays away while the
// views are switched; the next loot shows both again.
TEST_F(ScreenOverlays, TheFinishTipLeavesWithTheLootAndComesBackWithTheNext) {
  for (int loot = 1; loot <= 2; ++loot) {
    SCOPED_TRACE("loot " + std::to_string(loot));
    gm->EndBattle();
    gm->AfterBattleButton();
    e.Step(30);
    ASSERT_TRUE(TipShown()) << "the loot shows no tip";
    EXPECT_FALSE(gm->finishTipText->text.empty());

    gm->FinishLimitedItemSelection();
    e.Step(30);
    EXPECT_FALSE(TipShown()) << "the tip stayed after the loot was left";
    EXPECT_FALSE(gm->finishReorganizingButton->transform()->GetChild(0)->gameObject()->activeSelf())
        << "the finish button's face stayed";
    gm->ShowMap();
    e.Step(30);
    gm->ShowInventory();
    e.Step(30);
    EXPECT_FALSE(TipShown()) << "the tip came back with the backpack view";
  }
}

// A pack extension bought at the finish sends the face out and brings it back with its tip when
// the extension ends, for the finish to be pressed again.
TEST_F(ScreenOverlays, AnExtensionFromTheFinishBringsTheFaceAndTipBack) {
  gm->EndBattle();
  gm->AfterBattleButton();
  e.Step(30);
  ASSERT_TRUE(TipShown());
  engine::GameObject* face = gm->finishReorganizingButton->transform()->GetChild(0)->gameObject();
  game::LevelUpManager* levelUp = engine::World::FindObjectOfType<game::LevelUpManager>();
  ASSERT_TRUE(levelUp && levelUp->levelUpText);
  levelUp->levelUpText->SetActive(true);
  gm->StartExtendPackOnFinish(1, 0, true);
  EXPECT_TRUE(levelUp->levelUpText->GetComponent<engine::Animator>()->CurrentStateInfo().IsName(
      "levelUpTextFadeOut"))
      << "the level-up text stays up over the growing pack";
  e.Step(30);
  EXPECT_FALSE(face->activeInHierarchy()) << "the face stayed while the pack grows";
  gm->OnEndExtendPack();
  e.Step(5);
  EXPECT_TRUE(face->activeInHierarchy()) << "the finish can't be pressed again";
  EXPECT_TRUE(TipShown());
}

// The bonus item waits under its banner in the player's turn; when the fight is won, the banner
// slides out and the item goes with it.
TEST_F(ScreenOverlays, TheBonusItemLeavesWithItsBannerWhenTheFightEnds) {
  game::DungeonPlayer* token = BuildFirstFloor(*gm, 11);
  game::DungeonRoom* fight = RoomWith(game::DungeonEvent::DungeonEventType::Enemy);
  ASSERT_TRUE(token && fight);
  Walk(token, fight);
  using Phase = game::GameFlowManager::BattlePhase;
  ASSERT_TRUE(
      StepUntil([&] { return gm->gameFlowManager->battlePhase == Phase::playerTurn; }, 900));
  gm->CreateReorganizeItem();
  e.Step(2);
  const engine::Ref<engine::GameObject> item = gm->reorgnizeItem;
  ASSERT_TRUE(item);
  ASSERT_TRUE(gm->reorganizePrompt->activeInHierarchy());
  ASSERT_TRUE(run_test::StrikeDownTheEnemies(e, *gm));
  e.Step(30);
  EXPECT_FALSE(gm->reorganizePrompt->activeSelf()) << "the banner stayed after the fight";
  EXPECT_FALSE(item) << "the bonus item stayed after the fight";
}

}  // namespace
