// The reward box a dying enemy leaves, over its shipped template and window: the item drawn into
// it stays hidden until the first tap, an ad's reward releases it into play, leaving loses it, and
// either way the box is gone for good.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ADEvent.h"
#include "app/AdButton.h"
#include "app/IAD.h"
#include "app/IApp.h"
#include "backpack/ItemMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/EventBus.h"
#include "engine/ui/Button.h"
#include "framework/IUI.h"
#include "items/Item2.h"
#include "run/GameManager.h"
#include "tests/support/FakeAD.h"
#include "tests/support/FakeApp.h"
#include "tests/support/TestWindows.h"
#include "windows/EnemyBox.h"
#include "windows/UIEnemyBox.h"

namespace {

using game::EnemyBox;
using game::GameManager;
using game::UIEnemyBox;

class EnemyRewardBox : public wintest::WindowTest {
 protected:
  // Chooses the shipped content for the base fixture, since the box, its window and the items all
  // come from real templates.
  EnemyRewardBox() : WindowTest(wintest::ShippedContent()) {}

  void SetUp() override {
    WindowTest::SetUp();
    // The blocks are static and outlive a test, so they are cleared both here and in TearDown().
    GameManager::ClearBlocks();
    engine::Log::StartCapture();
    app = core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    ad = core.Bind<game::IAD>(std::make_unique<testing_support::FakeAD>());
    engine::GameObject::Create("Items")->SetTag("ItemParent");
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    e.Step(1);
    // A rare and a legendary item, whichever rarity the box draws.
    gm->itemsToSpawn = {Load("templates/items/BribePurse.json"),
                        Load("templates/items/Hourglass.json")};
    box = Instantiate(*Load("Prefabs/Items/EnemyBox.prefab.json"), engine::Vec3{2, 3.8f, 0})
              ->GetComponent<EnemyBox>();
    ASSERT_TRUE(box);
    // The box draws from gm->itemsToSpawn in its first frame, so the list has to be filled before
    // this step.
    e.Step(1);
    ASSERT_TRUE(box->item()) << "the box draws its item at its first frame";
  }
  void TearDown() override {
    engine::Log::StopCapture();
    GameManager::ClearBlocks();
  }

  static std::shared_ptr<engine::Template> Load(const std::string& path) {
    auto t = engine::AssetDatabase::Load<engine::Template>(path);
    EXPECT_TRUE(t) << path;
    return t;
  }
  static engine::GameObject* Instantiate(const engine::Template& t, engine::Vec3 at) {
    return engine::Instantiate(t, at);
  }

  // Taps the box and lets its window open.
  UIEnemyBox* TapOpen() {
    // The task is let go because it doesn't end here: it goes on waiting for the window's answer
    // while the test steps the engine.
    box->OnMouseUpAsButton().Forget();
    e.Step(3);
    return ui->GetUI<UIEnemyBox>();
  }
  void Publish(const char* placement, game::ADStatus status) {
    // Goes straight to the event bus and bypasses the fake ad service, which only records what was
    // asked for. A test can therefore send an outcome of its choice.
    core.Events().Publish(engine::EventBus::kDefaultChannel,
                          game::ADEvent(placement, placement, {}, status, {}));
  }
  // A plain pointer for comparing identity with sprite1 and sprite2; the renderer keeps the
  // sprite.
  engine::Sprite* BoxLook() const {
    return box->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite.get();
  }

  // Owned by the core, like ad below; gm and box belong to the world.
  testing_support::FakeApp* app = nullptr;
  testing_support::FakeAD* ad = nullptr;
  GameManager* gm = nullptr;
  EnemyBox* box = nullptr;
};

TEST_F(EnemyRewardBox, TheItemInsideIsRareOrBetterAndHiddenUntilTheFirstTap) {
  engine::GameObject* item = box->item();
  EXPECT_FALSE(item->activeSelf());
  const auto rarity = item->GetComponent<game::Item2>()->rarity;
  EXPECT_TRUE(rarity == game::Item2::Rarity::Rare || rarity == game::Item2::Rarity::Legendary);
  // An untouched box has its first sprite and its tap hint; opening it swaps the sprite and hides
  // the hint.
  EXPECT_EQ(BoxLook(), box->sprite1.get());
  EXPECT_TRUE(box->clickMe->activeSelf());
}

TEST_F(EnemyRewardBox, AWatchedAdReleasesTheItemIntoPlayAndTheBoxIsGoneForGood) {
  UIEnemyBox* window = TapOpen();
  ASSERT_TRUE(window);
  EXPECT_TRUE(box->item()->activeSelf()) << "the opened box shows its item";
  EXPECT_EQ(BoxLook(), box->sprite2.get());
  EXPECT_FALSE(box->clickMe->activeSelf());
  EXPECT_TRUE(GameManager::BlockItemClicked) << "items wait while the box's window is open";

  // A second tap while the window is open opens nothing more.
  box->OnMouseUpAsButton().Forget();
  // As many frames as the first tap needed, so a second window would have had time to appear.
  e.Step(3);
  EXPECT_EQ(ui->FindUI("UIEnemyBox").size(), 1u);

  window->m_ADButton->BtnAd->onClick.Invoke();
  // Pressing the button only asks for the ad. Nothing is released until its outcome is published.
  ASSERT_EQ(ad->rewards.size(), 1u);
  EXPECT_EQ(ad->rewards[0].placeId, "ad_enemybox");
  Publish("ad_enemybox", game::ADStatus::CLOSE);
  e.Step(1);
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIEnemyBox")) << "an ad that doesn't deliver keeps it open";

  // The failed attempt above must not use up the box: the same window still accepts a later
  // reward.
  Publish("ad_enemybox", game::ADStatus::GIVEN);
  e.Step(2);
  EXPECT_FALSE(ui->IsExistUI());
  EXPECT_FALSE(GameManager::BlockItemClicked);
  EXPECT_TRUE(box->spawned);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  // The box still points to its item after releasing it, but no longer takes it along when it is
  // destroyed, as the end of this test shows.
  engine::GameObject* item = box->item();
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->activeSelf());
  EXPECT_TRUE(gm->inSpecialReorg) << "the player gets to place the item";

  // The battle's end destroys the box; the item it gave stays in play.
  engine::Destroy(box->gameObject());
  e.Step(1);
  EXPECT_TRUE(item->activeSelf());
}

TEST_F(EnemyRewardBox, LeavingTheBoxLosesItsItem) {
  UIEnemyBox* window = TapOpen();
  ASSERT_TRUE(window && window->m_Button);
  // Kept from before the window is left, to check that this same item ends up hidden.
  engine::GameObject* item = box->item();
  window->m_Button->onClick.Invoke();
  e.Step(2);
  EXPECT_FALSE(ui->IsExistUI());
  EXPECT_FALSE(GameManager::BlockItemClicked);
  EXPECT_FALSE(box->spawned);
  EXPECT_FALSE(box->gameObject()->activeSelf()) << "a left box is gone for good";
  EXPECT_FALSE(item->activeSelf());
  EXPECT_FALSE(gm->inSpecialReorg);
  EXPECT_TRUE(ad->rewards.empty());

  // The battle's end destroys the box, and the item left in it with it.
  engine::Ref<engine::GameObject> left(item);
  engine::Destroy(box->gameObject());
  e.Step(1);
  // The reference turns false once its object is destroyed, where the plain item pointer would
  // dangle. This is the reverse of the ad case, in which the item outlives the box.
  EXPECT_FALSE(left);
}

TEST_F(EnemyRewardBox, AWindowThatGoesWithoutAnAnswerCountsAsLeft) {
  ASSERT_TRUE(TapOpen());
  // Closes the window from outside, with neither of its buttons pressed. The box's wait must still
  // end, or the block on items would stay on.
  ui->CloseUI("UIEnemyBox");
  e.Step(2);
  EXPECT_FALSE(box->spawned);
  EXPECT_FALSE(box->item()->activeSelf());
  EXPECT_FALSE(GameManager::BlockItemClicked);
}

}  // namespace
