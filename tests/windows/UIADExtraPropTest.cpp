// The extra-item reward windows over their shipped templates: opened by name for an offered item
// or relic, they block item clicks while open and grant one more item only on an ad's success or,
// for a relic, on diamonds.
#include <gtest/gtest.h>

#include <string>

#include "app/ADEvent.h"
#include "app/CommonContentAd.h"
#include "app/UseDiamondButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/service/EventBus.h"
#include "engine/ui/Button.h"
#include "framework/IUI.h"
#include "run/GameManager.h"
#include "tests/support/FakeApp.h"
#include "tests/support/TestWindows.h"
#include "windows/UIADExtraProp.h"
#include "windows/UIADExtraPropBoss.h"

namespace {

using game::GameManager;
using game::UIADExtraProp;

// Drives the item and the relic variant of the extra-item window through a GameManager that SetUp
// creates for each test. Open asks the manager for the window, steps a frame and looks the window
// up by name. Ad rewards then arrive as events on the default channel, while the diamonds and No
// are button clicks. The outcome is read from the manager's two counters: they start at 0 items
// allowed and 1 chance, and a grant from an ad turns them into 1 and 0.
class ExtraItemWindow : public wintest::WindowTest {
 protected:
  ExtraItemWindow() : WindowTest(wintest::ShippedContent()) {}

  void SetUp() override {
    WindowTest::SetUp();
    // BlockItemClicked belongs to the class and not to gm, so a block left by an earlier test
    // would still stand here without this.
    GameManager::ClearBlocks();
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->numOfItemsAllowedToTake = 0;
    gm->numOfItemAllowedToTakeChance = 1;
  }

  // The window the run director opens for the item, started.
  UIADExtraProp* Open(bool relic) {
    gm->OpenExtraItemWindow(relic);
    e.Step(1);
    const char* name = relic ? "UIADExtraPropBoss" : "UIADExtraProp";
    auto* window = ui->GetUI<UIADExtraProp>(name);
    EXPECT_TRUE(window && window->UIName() == name) << name;
    return window;
  }

  GameManager* gm = nullptr;
};

void Watched(engine::ServiceCore& core, const std::string& place) {
  core.Events().Publish(engine::EventBus::kDefaultChannel,
                        game::ADEvent(place, place, {}, game::ADStatus::GIVEN, std::nullopt));
}

TEST_F(ExtraItemWindow, AnAdsSuccessClosesTheWindowAndLetsOneMoreItemBeTakenOnce) {
  for (bool relic : {false, true}) {
    SCOPED_TRACE(relic ? "relic" : "item");
    UIADExtraProp* window = Open(relic);
    ASSERT_TRUE(window);
    EXPECT_TRUE(GameManager::BlockItemClicked) << "items wait while the window is open";
    Watched(core, "Add_Space");
    EXPECT_EQ(gm->numOfItemsAllowedToTake, 0) << "another placement's reward";
    Watched(core, "Add_Item");
    // Both rewards come before the next frame, so the second one reaches the window system before
    // the closing is checked; the counter must read 1, not 2.
    Watched(core, "Add_Item");
    EXPECT_EQ(gm->numOfItemsAllowedToTake, 1);
    EXPECT_EQ(gm->numOfItemAllowedToTakeChance, 0);
    e.Step(1);
    EXPECT_FALSE(ui->IsExistUI());
    EXPECT_FALSE(GameManager::BlockItemClicked);
    // Without this the relic pass would begin at 1 and fail its check for 0 after the other
    // placement's reward.
    gm->numOfItemsAllowedToTake = 0;
    gm->numOfItemAllowedToTakeChance = 1;
  }
}

TEST_F(ExtraItemWindow, TheRelicsDiamondsGrantAndCloseAndNoGrantsNothing) {
  auto* app = core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
  // Just enough for one payment: the click below must record a single entry of -20.
  app->diamond = 20;
  auto* relic = dynamic_cast<game::UIADExtraPropBoss*>(Open(true));
  ASSERT_TRUE(relic && relic->m_BtnDA && relic->m_BtnDA->BtnDA);
  relic->m_BtnDA->BtnDA->onClick.Invoke();
  EXPECT_EQ(app->diamonds, std::vector<int32_t>{-20});
  EXPECT_EQ(gm->numOfItemsAllowedToTake, 1);
  e.Step(1);
  EXPECT_FALSE(ui->IsExistUI());
  // Back to 0 and 1, so the unchanged values at the end show that No granted nothing.
  gm->numOfItemsAllowedToTake = 0;
  gm->numOfItemAllowedToTakeChance = 1;

  UIADExtraProp* window = Open(false);
  ASSERT_TRUE(window && window->m_Content && window->m_Content->BtnNo);
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIADExtraProp"));
  window->m_Content->BtnNo->onClick.Invoke();
  e.Step(1);
  EXPECT_FALSE(ui->IsExistUI());
  EXPECT_FALSE(GameManager::BlockItemClicked);
  EXPECT_EQ(gm->numOfItemsAllowedToTake, 0);
  EXPECT_EQ(gm->numOfItemAllowedToTakeChance, 1);
}

}  // namespace
