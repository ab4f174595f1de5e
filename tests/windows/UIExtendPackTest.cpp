// The pack-extension window over its shipped template, opened by the run director's finish or by
// a level-up: a watched ad or 15 diamonds grant one cell, No lets the finish go on.
#include "windows/UIExtendPack.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/ADEvent.h"
#include "app/CommonContentAd.h"
#include "app/UseDiamondButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIKitProvider.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "progression/LevelUpManager.h"
#include "run/GameManager.h"
#include "tests/support/FakeAnalysis.h"
#include "tests/support/FakeApp.h"

namespace {

using game::GameManager;
using game::UIExtendPack;

// Runs the pack-extension window against a real GameManager and LevelUpManager, with only the app
// and analytics services faked. SetUp starts the services, builds the small scene both managers
// need and begins an item period; a test then opens the window from the finish or from a level-up
// and answers it by ad event, diamonds or No. The answer is followed into the managers:
// PopExtendPackPanelTimes drops by one for a grant, and limitedItemReorganize tells whether the
// finish went on.
engine::EngineOptions ShippedContent() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  o.generatedContentDir = "";
  return o;
}

class ExtendPack : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ClearBlocks();
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    app = core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    analysis = core.Bind<game::IAnalysis>(std::make_unique<testing_support::FakeAnalysis>());
    engine::Task<void> run = core.Run();
    e.Step(1);
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on the
    // null pointers below.
    ASSERT_TRUE(run.IsCompleted());
    ui = core.Get<game::IUI>();
    director = engine::GameObject::Create("Director")->AddComponent<GameManager>();
    levelUp = engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
    levelUp->gridParent = engine::GameObject::Create("Grid")->transform();
    for (int i = 0; i < 44; ++i) engine::GameObject::Create("Cell", levelUp->gridParent.Get());
    director->refreshPropsADButton = engine::GameObject::Create("Refresh");
    e.Step(1);
    // Begun only after a frame has passed for the new components. The level-up test never presses
    // finish and still expects limitedItemReorganize to be true, so it has to hold from here on.
    director->StartSimpleLimitedItemGetPeriod(1, false, true);
  }

  // The window the finish button offers, started.
  UIExtendPack* OfferFromFinish() {
    // Raised before the press, because the press itself is expected to bring up the window.
    director->levelDaChance = true;
    director->FinishReorganizeButton();
    e.Step(1);
    return ui->GetUI<UIExtendPack>("UIExtendPack");
  }
  // The window a level-up opens, started.
  UIExtendPack* OfferFromLevelUp() {
    engine::UIOpenParams params;
    // Windows are opened and tested for by prefab path, but fetched by their short name,
    // "UIExtendPack".
    params.name = UIExtendPack::PrefabPath;
    // The level-up's message carries an int 1; for a window opened this way isFromFinish() must be
    // false.
    ui->OpenWindow(std::move(params), {std::any(1)});
    e.Step(1);
    return ui->GetUI<UIExtendPack>("UIExtendPack");
  }
  void Watched(const std::string& place) {
    // The same text serves as both place arguments, so a test picks the placement with one word:
    // "Add_Space" belongs to this window, "Add_Item" does not.
    core.Events().Publish(engine::EventBus::kDefaultChannel,
                          game::ADEvent(place, place, {}, game::ADStatus::GIVEN, std::nullopt));
  }

  engine::Engine e{ShippedContent()};
  engine::ServiceCore core;
  game::IUI* ui = nullptr;
  testing_support::FakeApp* app = nullptr;
  testing_support::FakeAnalysis* analysis = nullptr;
  GameManager* director = nullptr;
  game::LevelUpManager* levelUp = nullptr;
};

TEST_F(ExtendPack, DecliningTheFinishsOfferLetsTheFinishGoOn) {
  UIExtendPack* window = OfferFromFinish();
  ASSERT_TRUE(window && window->m_Content && window->m_Content->BtnNo);
  EXPECT_TRUE(window->isFromFinish());
  EXPECT_TRUE(director->limitedItemReorganize) << "the finish waits for the window's answer";
  EXPECT_TRUE(GameManager::BlockItemClicked);
  window->m_Content->BtnNo->onClick.Invoke();
  e.Step(2);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIExtendPack"));
  EXPECT_FALSE(GameManager::BlockItemClicked);
  EXPECT_FALSE(director->limitedItemReorganize) << "declined: the finish went on";
  // Still the count from before the offer; a grant would have made it 1.
  EXPECT_EQ(director->PopExtendPackPanelTimes, 2) << "a decline grants nothing";
  EXPECT_FALSE(director->extendPackOnFinish);
}

TEST_F(ExtendPack, AWatchedAdFromTheFinishStartsAOneCellExtension) {
  ASSERT_TRUE(OfferFromFinish());
  Watched("Add_Item");
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIExtendPack")) << "another placement's reward";
  Watched("Add_Space");
  // A repeated reward must not count again: the count goes from 2 to 1 and stays there, not down
  // to 0.
  Watched("Add_Space");
  e.Step(1);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIExtendPack"));
  EXPECT_EQ(director->PopExtendPackPanelTimes, 1) << "granted once";
  // A grant on the finish path is marked on the director, whereas a decline and the level-up path
  // leave this flag false.
  EXPECT_TRUE(director->extendPackOnFinish);
  EXPECT_TRUE(director->isFromFinish);
}

TEST_F(ExtendPack, FromALevelUpTheDiamondsAddTheCellToTheRunningChoiceAndNoFinishesNothing) {
  director->PopExtendPackPanelTimes = 2;
  // A reward record together with an unlockNumber of 1 stands for a choice in progress, which the
  // paid cell has to join: unlockNumber goes from 1 to 2 while numberToUnlock ends at 1.
  levelUp->Reward = std::make_shared<game::LevelUpManager::RewardRecord>();
  levelUp->unlockNumber = 1;  // a cell of the running level-up was chosen
  // Exactly the price, so holding just enough must be accepted.
  app->diamond = 15;
  UIExtendPack* window = OfferFromLevelUp();
  ASSERT_TRUE(window && window->m_BtnDA && window->m_BtnDA->BtnDA);
  EXPECT_FALSE(window->isFromFinish());
  window->m_BtnDA->BtnDA->onClick.Invoke();
  e.Step(1);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIExtendPack")) << "the payment closes the window";
  EXPECT_EQ(app->diamonds, std::vector<int32_t>{-15});
  EXPECT_EQ(analysis->diamondEvents, std::vector<std::string>{"15 15 2 Diamond_AddSpace"});
  EXPECT_EQ(director->PopExtendPackPanelTimes, 1);
  EXPECT_EQ(levelUp->unlockNumber, 2);
  EXPECT_EQ(levelUp->numberToUnlock, 1);
  EXPECT_FALSE(director->extendPackOnFinish);

  // Opened anew, since the payment closed the first window and the old pointer must not be used
  // any more.
  window = OfferFromLevelUp();
  ASSERT_TRUE(window);
  window->m_Content->BtnNo->onClick.Invoke();
  e.Step(2);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIExtendPack"));
  EXPECT_TRUE(director->limitedItemReorganize) << "the level-up's No finishes nothing";
  // The 1 is left from the payment above, so No neither grants nor takes back a cell.
  EXPECT_EQ(director->PopExtendPackPanelTimes, 1);
}

}  // namespace
