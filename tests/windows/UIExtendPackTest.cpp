// The pack-extension window's stand-in, opened by the run director by name from the shipped
// template: it says extending is not available and declines, so the finish goes on.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIKitProvider.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "progression/LevelUpManager.h"
#include "run/GameManager.h"
#include "windows/UIExtendPack.h"

namespace {

engine::EngineOptions ShippedContent() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  o.generatedContentDir = "";
  return o;
}

TEST(UIExtendPackTest, TheOfferOpensTheWindowWhichDeclinesAndTheFinishGoesOn) {
  engine::Engine e{ShippedContent()};
  engine::ServiceCore core;
  core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
  core.RegisterProvider(std::make_unique<game::UIProvider>());
  engine::Task<void> run = core.Run();
  e.Step(1);
  ASSERT_TRUE(run.IsCompleted());
  game::IUI* ui = core.Get<game::IUI>();

  auto* director = engine::GameObject::Create("Director")->AddComponent<game::GameManager>();
  auto* levelUp = engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
  levelUp->gridParent = engine::GameObject::Create("Grid")->transform();
  for (int i = 0; i < 44; ++i) engine::GameObject::Create("Cell", levelUp->gridParent.Get());
  director->refreshPropsADButton = engine::GameObject::Create("Refresh");
  e.Step(1);
  director->StartSimpleLimitedItemGetPeriod(1, false, true);

  director->FinishReorganizeButton();
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIExtendPack"));
  EXPECT_TRUE(director->limitedItemReorganize) << "the finish waits for the window's answer";

  engine::Log::StartCapture();
  e.Step(2);
  bool toldNotAvailable = false;
  for (const std::string& line : engine::Log::StopCapture())
    toldNotAvailable |= line.find("UIExtendPack") != std::string::npos &&
                        line.find("not available") != std::string::npos;
  EXPECT_TRUE(toldNotAvailable);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIExtendPack"));
  EXPECT_FALSE(director->limitedItemReorganize) << "declined: the finish went on";
  EXPECT_EQ(director->PopExtendPackPanelTimes, 2);

  // Offered by a level-up (the open message's 1), the refusal finishes nothing.
  director->StartSimpleLimitedItemGetPeriod(1, false, true);
  engine::UIOpenParams params;
  params.name = game::UIExtendPack::PrefabPath;
  ASSERT_NE(ui->OpenWindow(std::move(params), {std::any(1)}), 0u);
  e.Step(2);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIExtendPack"));
  EXPECT_TRUE(director->limitedItemReorganize);
}

}  // namespace
