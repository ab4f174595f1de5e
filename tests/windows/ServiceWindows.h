// The fixture of the shop, sign-in and quest window tests: the shipped templates over a fresh
// data folder, the window manager, the real daily and prize services, and fakes for the rest.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ADEvent.h"
#include "app/DailyController.h"
#include "app/IAD.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IDaily.h"
#include "app/IL12N.h"
#include "app/IPrize.h"
#include "app/IQuest.h"
#include "app/ITable.h"
#include "app/PrizeController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/ExtraTime.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "presentation/LanguageManager.h"
#include "run/GameManager.h"
#include "tests/support/DeviceZone.h"
#include "tests/support/FakeAD.h"
#include "tests/support/FakeAnalysis.h"
#include "tests/support/FakeApp.h"
#include "tests/support/FakeQuest.h"
#include "tests/support/FakeTables.h"
#include "tests/support/ShippedTexts.h"
#include "tests/support/TempDir.h"

namespace shoptest {

constexpr int64_t kMidnight = 1'798'588'800;  // 2026-12-30 00:00:00 UTC
constexpr int64_t kDay = 24 * 3600;

/// The app clock stands at `At` (UTC, in a UTC zone) until a test moves it. Tables are added to
/// `tables` before Start(), which binds the services and runs the window manager; the daily and
/// prize services are the game's own, over the test's data folder.
struct ServiceWindows : ::testing::Test {
  testing_support::ZoneGuard zone;
  testing_support::TempDir dir{"pd_shops"};
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<engine::ServiceCore> core;
  std::unique_ptr<testing_support::FakeTables> tables =
      std::make_unique<testing_support::FakeTables>();
  testing_support::FakeApp* app = nullptr;
  testing_support::FakeAD* ad = nullptr;
  testing_support::FakeAnalysis* analysis = nullptr;
  testing_support::FakeQuest* quest = nullptr;
  game::DailyController* daily = nullptr;
  game::PrizeController* prize = nullptr;
  game::IUI* ui = nullptr;

  ServiceWindows() {
    testing_support::SetZone("UTC");
    game::ExtraTime::SetRealtimeSource([] { return std::chrono::steady_clock::time_point{}; });
    MakeEngine();
  }

  /// A new launch over the same data folder: the services and the engine go, a new engine comes
  /// with no tables; Start() binds the services again.
  void Relaunch() {
    core.reset();
    e.reset();
    tables = std::make_unique<testing_support::FakeTables>();
    MakeEngine();
  }
  ~ServiceWindows() override {
    core.reset();
    e.reset();
    game::ExtraTime::SetRealtimeSource(nullptr);
  }

  void At(int64_t utc) { game::ExtraTime::SyncNetworkTime(true, utc); }

  void MakeEngine() {
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.dataDir = dir.str();
    e = std::make_unique<engine::Engine>(options);
    At(kMidnight + 10 * 3600);
    game::GameManager::ClearBlocks();
  }

  void Start() {
    core = std::make_unique<engine::ServiceCore>();
    core->RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core->RegisterProvider(std::make_unique<game::UIProvider>());
    core->Bind<game::ITable>(std::move(tables));
    app = core->Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    ad = core->Bind<game::IAD>(std::make_unique<testing_support::FakeAD>());
    analysis = core->Bind<game::IAnalysis>(std::make_unique<testing_support::FakeAnalysis>());
    quest = core->Bind<game::IQuest>(std::make_unique<testing_support::FakeQuest>());
    daily = core->Bind<game::IDaily>(std::make_unique<game::DailyController>());
    prize = core->Bind<game::IPrize>(std::make_unique<game::PrizeController>());
    core->Bind<game::IL12N>(std::make_unique<testing_support::ShippedTexts>());
    core->Inject(*daily);
    daily->Awake();
    daily->Start().Result();
    prize->Awake();
    engine::Task<void> run = core->Run();
    e->Step(1);
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    ui = core->Get<game::IUI>();
    ASSERT_TRUE(ui);
    engine::GameObject::Create("LanguageManager")->AddComponent<game::LanguageManager>();
  }

  /// Whether a window of class W is open.
  template <class W>
  bool IsOpen() {
    return ui->GetUI<W>() != nullptr;
  }

  /// Opens the window W at once and lets its first frame run.
  template <class W>
  W* Open(engine::MessageArgs args = {}) {
    W* window = ui->GetUI<W>(ui->OpenUI<W>(std::move(args)));
    EXPECT_TRUE(window) << W::PrefabPath;
    e->Step(1);
    return window;
  }

  void Ad(const std::string& placement, game::ADStatus status = game::ADStatus::GIVEN) {
    core->Events().Publish(engine::EventBus::kDefaultChannel,
                           game::ADEvent(placement, placement, {}, status, std::nullopt));
  }
};

}  // namespace shoptest
