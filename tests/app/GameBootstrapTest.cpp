// The bootstrap's entry into the main menu: the introduction window on a first launch, the
// developer window in test mode, and the switch to the menu in between.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/ByteBuf.h"
#include "app/GameBootstrap.h"
#include "app/ITable.h"
#include "app/Tables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/CUIBehaviour.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "framework/WindowClassRegistry.h"
#include "tests/support/FakeApp.h"

namespace Game = game::cfg::Game;

namespace {

// A table service whose global row has only TestMode set as asked.
class GlobalOnly final : public game::ITable {
 public:
  explicit GlobalOnly(bool testMode) {
    // The row's 21 other values (two integers, a float, eighteen integers) all 0, then the flag.
    std::vector<uint8_t> bytes{0x01};
    bytes.insert(bytes.end(), 2 + 4 + 18, 0);
    bytes.push_back(testMode ? 1 : 0);
    game::ByteBuf buf("game_dtglobal", bytes);
    global_ = Game::DTGlobal::Read(buf);
  }
  const game::cfg::Tables& Tables() const override { return tables_; }
  const Game::DTGlobal& Global() const override { return global_; }

 protected:
  const void* FindTable(std::type_index) const override { return nullptr; }

 private:
  Game::DTGlobal global_;
  game::cfg::Tables tables_;
};

// The introduction window's class lives above this library; this one stands in for it under its
// name and keeps the messages it gets.
std::vector<engine::MessageArgs> s_introMessages;
class IntroStandIn final : public game::CUIBehaviour {
 public:
  std::string UIName() const override { return "UICharacterOpenAnim"; }

 protected:
  void OnMessage(const std::string&, const engine::MessageArgs& args) override {
    s_introMessages.push_back(args);
  }
};

constexpr const char* kIntro = "Prefabs/UI/UICharacterOpenAnim";
constexpr const char* kDeveloper = "Prefabs/UI/UITest";

// Notes, at each switch of the procedures, whether the introduction window is open by then.
class MenuApp final : public testing_support::FakeApp {
 public:
  game::IUI* ui = nullptr;
  std::vector<bool> introOpenAtSwitch;
  void ChangeProcedure(const std::string& name) override {
    FakeApp::ChangeProcedure(name);
    introOpenAtSwitch.push_back(ui && ui->IsExistUI(kIntro));
  }
};

TEST(GameBootstrapTest, TheMenuOpensTheIntroductionOnAFirstLaunchAndTheDeveloperWindowInTestMode) {
  game::WindowClassRegistry::Register("UICharacterOpenAnim",
                                      [] { return std::make_unique<IntroStandIn>(); });
  struct Case {
    bool firstEnterGame;
    bool testMode;
  };
  for (const Case c :
       {Case{true, false}, Case{false, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.firstEnterGame ? "first launch" : "later launch") +
                 (c.testMode ? ", test mode" : ""));
    s_introMessages.clear();
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.generatedContentDir = "";
    engine::Engine e(options);
    engine::ServiceCore core;
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    auto* app = core.Bind<game::IApp>(std::make_unique<MenuApp>());
    core.Bind<game::ITable>(std::make_unique<GlobalOnly>(c.testMode));
    engine::Task<void> run = core.Run();
    e.Step(1);
    run.Result();
    game::IUI* ui = core.Get<game::IUI>();
    app->ui = ui;

    engine::Task<void> entry = game::GameBootstrap::LoadMainMenuScene(core, c.firstEnterGame);
    EXPECT_EQ(app->procedures, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(app->introOpenAtSwitch, std::vector<bool>{c.firstEnterGame})
        << "the introduction opens before the switch";
    EXPECT_EQ(ui->IsExistUI(kIntro), c.firstEnterGame);
    if (c.firstEnterGame) {
      ASSERT_EQ(s_introMessages.size(), 1u);
      ASSERT_EQ(s_introMessages[0].size(), 1u);
      const int32_t* role = std::any_cast<int32_t>(&s_introMessages[0][0]);
      ASSERT_NE(role, nullptr) << "the argument is a boxed 32-bit integer";
      EXPECT_EQ(*role, 1);
    }
    EXPECT_EQ(entry.IsCompleted(), !c.testMode) << "only the developer window is awaited";
    for (int frame = 0; frame < 5 && !entry.IsCompleted(); ++frame) e.Step(1);
    ASSERT_TRUE(entry.IsCompleted());
    entry.Result();
    EXPECT_EQ(ui->IsExistUI(kDeveloper), c.testMode);
  }
}

// The window camera draws the layers "UI" and "Items" only, from 5 in front of it on; while the
// layers have no names its mask stays, since it would otherwise hide every window.
TEST(GameBootstrapTest, TheWindowCameraDrawsTheWindowAndItemLayersFromItsNearPlaneOn) {
  engine::Engine e{engine::EngineOptions{}};
  auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  ASSERT_LT(engine::LayerMask::NameToLayer("UI"), 0) << "no earlier test names the layers";
  engine::Log::StartCapture();
  game::GameBootstrap::SetUpWindowCamera(*camera);
  const std::vector<std::string> lines = engine::Log::StopCapture();
  EXPECT_EQ(camera->cullingMask, -1);
  EXPECT_EQ(camera->nearClipPlane, 5);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("not both named"), std::string::npos) << lines[0];

  ASSERT_TRUE(engine::LayerMask::SetLayerName(5, "UI"));
  // The content's layer list may have named the item layer already.
  int items = engine::LayerMask::NameToLayer("Items");
  if (items < 0) {
    items = 10;
    ASSERT_TRUE(engine::LayerMask::SetLayerName(items, "Items"));
  }
  game::GameBootstrap::SetUpWindowCamera(*camera);
  EXPECT_EQ(camera->cullingMask, (1 << 5) | (1 << items));
  EXPECT_EQ(camera->nearClipPlane, 5);
}

}  // namespace
