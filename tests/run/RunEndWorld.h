// The scene of the run's end tests: a run director with its run record, a player, the run
// settings, the window manager and a data folder of its own for the slot files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "items/Status.h"
#include "progression/Player.h"
#include "run/AnalyticsManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

namespace run_test {

/// A data folder for one test, removed with it.
class TestDataDir {
 public:
  TestDataDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            (std::string("pd-run-end-") + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestDataDir() { std::filesystem::remove_all(path_); }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

class RunEndWorld {
 public:
  explicit RunEndWorld(bool withWindowManager = true) : engine_(Options(data_)) {
    if (withWindowManager) {
      core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
      core.RegisterProvider(std::make_unique<game::UIProvider>());
    }
    engine::Task<void> run = core.Run();
    engine_.Step(1);
    EXPECT_TRUE(run.IsCompleted());
    ui = core.Get<game::IUI>();
    settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
    engine::GameObject* director = engine::GameObject::Create("GameManager");
    gm = director->AddComponent<game::GameManager>();
    record = director->AddComponent<game::AnalyticsManager>();
    engine::GameObject* figure = engine::GameObject::Create("Player");
    player = figure->AddComponent<game::Player>();
    status = engine::GameObject::Create("PlayerStatus")->AddComponent<game::Status>();
    status->parent = figure;
    status->maxHealth = 40;
    status->health = 40;
    player->stats = status;
    engine_.Step(1);
  }

  /// A run save in the slot, holding one value besides what the end of a run may add.
  static void WriteSlot(int slot) {
    engine::SaveFile file = engine::SaveFile::Create(game::SaveManager::SettingsOf(slot));
    file.Set("floor", 3);
    file.Commit();
  }
  static bool SlotExists(int slot) {
    return engine::SaveFile::Exists(game::SaveManager::SettingsOf(slot));
  }

  void Step(int frames = 1) { engine_.Step(frames); }

 private:
  static engine::EngineOptions Options(const TestDataDir& data) {
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.dataDir = data.str();
    return options;
  }

  TestDataDir data_;
  engine::Engine engine_;

 public:
  engine::ServiceCore core;
  game::IUI* ui = nullptr;
  game::Singleton* settings = nullptr;
  game::GameManager* gm = nullptr;
  game::AnalyticsManager* record = nullptr;
  game::Player* player = nullptr;
  game::Status* status = nullptr;
};

}  // namespace run_test
