// The developer window from the shipped template: its next-day and diamond buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/IApp.h"
#include "app/IQuest.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/ExtraTime.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "tests/support/FakeApp.h"
#include "tests/support/FakeQuest.h"
#include "windows/UITest.h"

namespace {

using game::ExtraTime;
using std::chrono::steady_clock;

using CountingQuest = testing_support::FakeQuest;

// The shipped content, a fresh data folder for the day offset, and the clocks held still.
struct DeveloperWindow : ::testing::Test {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("pd_devwindow_" + std::to_string(::getpid()));
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<engine::ServiceCore> core;
  // The three pointers below don't own anything: the fakes belong to the core, and they all dangle
  // once TearDown() has reset it.
  testing_support::FakeApp* app = nullptr;
  CountingQuest* quest = nullptr;
  game::UITest* window = nullptr;

  void SetUp() override {
    std::filesystem::remove_all(dataDir);
    // A whole number of days after the epoch, so the held clock stands at midnight UTC.
    engine::Clock::SetNow(std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)));
    // A constant source means no time passes between two readings, so the test can compare time
    // stamps exactly.
    ExtraTime::SetRealtimeSource([] { return steady_clock::time_point{}; });
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.generatedContentDir = "";
    options.dataDir = dataDir.string();
    e = std::make_unique<engine::Engine>(options);
    core = std::make_unique<engine::ServiceCore>();
    core->RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core->RegisterProvider(std::make_unique<game::UIProvider>());
    // The fakes are bound before Run(), so the services find them while starting.
    app = core->Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    quest = core->Bind<game::IQuest>(std::make_unique<CountingQuest>());
    engine::Task<void> run = core->Run();
    e->Step(1);
    run.Result();
    game::IUI* ui = core->Get<game::IUI>();
    window = ui->GetUI<game::UITest>(ui->OpenUI<game::UITest>());
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    // Taken down in reverse order of creation: the services go while the engine still exists, and
    // the data folder goes last, when nothing uses it any more.
    core.reset();
    e.reset();
    // The time source and the clock are static, so they would otherwise stay held for the tests
    // that follow.
    ExtraTime::SetRealtimeSource(nullptr);
    engine::Clock::Reset();
    std::filesystem::remove_all(dataDir);
  }
};

TEST_F(DeveloperWindow, TheTemplateBindsEveryButton) {
  EXPECT_TRUE(window->m_Mask && window->m_Button && window->m_NextDay && window->m_AddDiamond &&
              window->m_Close);
}

TEST_F(DeveloperWindow, NextDayMovesTheAppClockOneDayAndStartsANewQuestDay) {
  const int64_t before = ExtraTime::GetLocalTimeStamp();
  window->m_NextDay->onClick.Invoke();
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), before + ExtraTime::SEC_D);
  EXPECT_EQ(quest->newDays, 1);
  window->m_NextDay->onClick.Invoke();
  // Presses add up: the second lands two days after the start, and each one starts its own quest
  // day.
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), before + 2 * ExtraTime::SEC_D);
  EXPECT_EQ(quest->newDays, 2);
  EXPECT_TRUE(app->diamonds.empty());
}

TEST_F(DeveloperWindow, TheDiamondButtonGivesAHundredEachTap) {
  window->m_AddDiamond->onClick.Invoke();
  window->m_AddDiamond->onClick.Invoke();
  // Two entries of 100, not one of 200, show that each tap pays by itself.
  EXPECT_EQ(app->diamonds, (std::vector<int32_t>{100, 100}));
  EXPECT_EQ(quest->newDays, 0);
}

}  // namespace
