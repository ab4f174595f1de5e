// The extra-item reward windows over their shipped templates: opened by name for an offered item
// or relic, they block item clicks while open and grant one more item only on an ad's success.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/IUI.h"
#include "run/GameManager.h"
#include "tests/support/TestWindows.h"
#include "windows/UIADExtraProp.h"
#include "windows/UIADExtraPropBoss.h"

namespace {

using game::GameManager;
using game::UIADExtraProp;

class ExtraItemWindow : public wintest::WindowTest {
 protected:
  ExtraItemWindow() : WindowTest(wintest::ShippedContent()) {}

  void SetUp() override {
    WindowTest::SetUp();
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

TEST_F(ExtraItemWindow, AnAdsSuccessClosesTheWindowAndLetsOneMoreItemBeTaken) {
  for (bool relic : {false, true}) {
    SCOPED_TRACE(relic ? "relic" : "item");
    UIADExtraProp* window = Open(relic);
    ASSERT_TRUE(window);
    EXPECT_TRUE(GameManager::BlockItemClicked) << "items wait while the window is open";
    window->OnAdSuccess();
    EXPECT_EQ(gm->numOfItemsAllowedToTake, 1);
    EXPECT_EQ(gm->numOfItemAllowedToTakeChance, 0);
    e.Step(1);
    EXPECT_FALSE(ui->IsExistUI());
    EXPECT_FALSE(GameManager::BlockItemClicked);
    gm->numOfItemsAllowedToTake = 0;
    gm->numOfItemAllowedToTakeChance = 1;
  }
}

TEST_F(ExtraItemWindow, WithoutAWatchedAdNothingIsGranted) {
  UIADExtraProp* window = Open(false);
  ASSERT_TRUE(window && window->m_BtnAd && window->m_BtnClose);
  engine::Log::StartCapture();
  window->m_BtnAd->onClick.Invoke();
  const auto lines = engine::Log::StopCapture();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("'Add_Item'"), std::string::npos) << lines[0];
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIADExtraProp"));
  window->m_BtnClose->onClick.Invoke();
  e.Step(1);
  EXPECT_FALSE(ui->IsExistUI());
  EXPECT_FALSE(GameManager::BlockItemClicked);
  EXPECT_EQ(gm->numOfItemsAllowedToTake, 0);
  EXPECT_EQ(gm->numOfItemAllowedToTakeChance, 1);
}

}  // namespace
