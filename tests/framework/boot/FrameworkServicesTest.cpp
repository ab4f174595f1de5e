/*
 * Starts the framework's service providers in a ServiceCore over a temporary data folder and
 * checks order, errors and side effects. Two tests call PersistProvider directly with recording
 * stores bound in the core; the others register real providers and use `Run`. A provider that
 * cannot start does not make `Run` throw: its error reaches the callback, which collects it in
 * `errors` for the tests to compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/service/ServiceCore.h"
#include "framework/AssetKitProvider.h"
#include "framework/AudioProvider.h"
#include "framework/ExtraDataProvider.h"
#include "framework/IEntityInternal.h"
#include "framework/IPersist.h"
#include "framework/IPersistInternal.h"
#include "framework/NTPProvider.h"
#include "framework/PersistProvider.h"
#include "framework/VibrationProvider.h"
#include "tests/support/TempDir.h"

using engine::ServiceCore;
using engine::ServiceError;
using engine::StepResult;
using engine::Task;
using Journal = std::vector<std::string>;

namespace {

engine::EngineOptions InFolder(const std::string& dataDir) {
  engine::EngineOptions o;
  o.dataDir = dataDir;
  return o;
}

struct CoreFixture : ::testing::Test {
  testing_support::TempDir data{"pd_services"};
  // Built after `data`, whose path it needs, and before `core`, so that the services have a live
  // engine for their whole life.
  engine::Engine e{InFolder(data.str())};
  std::unique_ptr<ServiceCore> core = std::make_unique<ServiceCore>();
  std::vector<std::string> errors;

  CoreFixture() {
    engine::Log::SetQuiet(true);
    core->SetStartErrorCallback([this](const std::string& name, const ServiceError& error) {
      // Gives lines such as "Name: message (406)", which the tests compare whole.
      errors.push_back(name + ": " + error.message + " (" + std::to_string(error.code) + ")");
    });
  }
  ~CoreFixture() override {
    // Dropped by hand because `errors` is declared after `core` and would be destroyed before it,
    // while the core's callback still refers to it. It also keeps shutdown messages inside the
    // quiet period.
    core.reset();
    engine::Log::SetQuiet(false);
  }
  template <class P>
  void Add() {
    core->RegisterProvider(std::make_unique<P>());
  }
  void Run() {
    Task<void> run = core->Run();
    // Three frames must be enough for the whole start-up.
    e.Step(3);
    ASSERT_TRUE(run.IsCompleted());
    // Rethrows whatever `Run` itself may have thrown.
    run.Result();
  }
  // Looks only at root objects of the scene that survives scene loads, and gives null if no name
  // matches.
  static engine::GameObject* Find(const std::string& name) {
    for (engine::GameObject* g :
         engine::SceneManager::RootObjects(engine::SceneManager::kSurvivorScene))
      if (g->name() == name) return g;
    return nullptr;
  }
};

// Stand-ins for persistence and the entity store, so that the provider's own steps show.
class FakeStore : public game::IPersistInternal, public game::IEntityInternal {
 public:
  // The same Start and Quit serve both interfaces, so one class can be bound under either; the
  // name tells the two apart in the shared journal.
  FakeStore(Journal& j, std::string name, bool throwOnStart = false)
      : j_(j), name_(std::move(name)), throwOnStart_(throwOnStart) {}
  Task<StepResult> Start() override {
    // Written before the throw, so a failed start still shows in the journal.
    j_.push_back("start " + name_);
    if (throwOnStart_)
      throw std::system_error(std::make_error_code(std::errc::read_only_file_system), name_);
    // This makes the function a coroutine, so the exception above is kept in the task and surfaces
    // where the task is awaited, not at the call.
    co_return std::nullopt;
  }
  void Quit() override { j_.push_back("quit " + name_); }

 private:
  Journal& j_;
  std::string name_;
  bool throwOnStart_;
};

TEST_F(CoreFixture, PersistProviderStartsPersistenceThenTheStoreAndQuitsThemTheOtherWayRound) {
  Journal j;
  core->Bind<game::IPersistInternal>(std::make_unique<FakeStore>(j, "persist"));
  core->Bind<game::IEntityInternal>(std::make_unique<FakeStore>(j, "entity"));
  game::PersistProvider provider;

  Task<StepResult> start = provider.Start(*core);
  // No frame is stepped here: neither store waits for anything, so the provider finishes within
  // the call.
  ASSERT_TRUE(start.IsCompleted());
  EXPECT_FALSE(start.Result().has_value());
  provider.Quit();
  EXPECT_EQ(j, (Journal{"start persist", "start entity", "quit entity", "quit persist"}));
}

TEST_F(CoreFixture, PersistProviderTurnsAThrownStartIntoAnErrorWithItsMessageAndCode) {
  Journal j;
  core->Bind<game::IPersistInternal>(std::make_unique<FakeStore>(j, "persist", true));
  core->Bind<game::IEntityInternal>(std::make_unique<FakeStore>(j, "entity"));
  game::PersistProvider provider;

  Task<StepResult> start = provider.Start(*core);
  ASSERT_TRUE(start.IsCompleted());
  StepResult result = start.Result();
  ASSERT_TRUE(result.has_value());
  EXPECT_NE(result->message.find("persist"), std::string::npos) << result->message;
  // The code is the system error's own value, passed through unchanged.
  EXPECT_EQ(result->code, static_cast<int>(std::errc::read_only_file_system));
  EXPECT_EQ(j, (Journal{"start persist", "start entity"}))
      << "the store starts although persistence failed";
}

TEST_F(CoreFixture, TheFrameworkServicesStartWithoutAWarningOnAFreshDataFolder) {
  Add<game::AssetKitProvider>();
  Add<game::PersistProvider>();
  Add<game::AudioProvider>();
  Add<game::VibrationProvider>();
  Add<game::NTPProvider>();
  Add<game::ExtraDataProvider>();
  // Capture covers only the start-up, not the registrations before it.
  engine::Log::StartCapture();
  Run();
  const std::vector<std::string> lines = engine::Log::StopCapture();
  // The message after `<<` is evaluated only when the expectation fails, so `front()` is not
  // reached on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  for (const std::string& l : lines) EXPECT_EQ(l.find("warning"), std::string::npos) << l;
  EXPECT_TRUE(core->Get<game::IPersist>()->Exists("ExtraEntity")) << "the record is made at once";
}

TEST_F(CoreFixture, SettingsRecordStartUnmutesAudioAfterTheServicesItUses) {
  Add<game::AssetKitProvider>();
  Add<game::PersistProvider>();
  Add<game::AudioProvider>();
  Add<game::VibrationProvider>();
  Add<game::NTPProvider>();
  Add<game::ExtraDataProvider>();
  Run();

  EXPECT_TRUE(errors.empty()) << errors.front();
  game::IAudio* audio = core->Get<game::IAudio>();
  ASSERT_NE(audio, nullptr);
  // Audio is created muted; the record's default switches (on) reach it at the record's start.
  EXPECT_FALSE(audio->SoundMute());
  EXPECT_FALSE(audio->MusicMute());
}

TEST_F(CoreFixture, SettingsRecordCannotStartWithoutTheServicesItUses) {
  // Persistence, vibration and NTP are left out on purpose. The asset kit is kept so that audio
  // itself starts and the only error is that of the settings record.
  Add<game::AssetKitProvider>();
  Add<game::AudioProvider>();
  Add<game::ExtraDataProvider>();
  Run();
  EXPECT_EQ(
      errors,
      (std::vector<std::string>{"Corvex.ExtraDataManager: ExtraDataManager Error On Start (406)"}));
  EXPECT_TRUE(core->Get<game::IAudio>()->SoundMute()) << "a failed start leaves audio muted";
}

TEST_F(CoreFixture, AudioStartMakesSurvivingPlayersAndItsQuitDestroysThem) {
  Add<game::AssetKitProvider>();
  Add<game::AudioProvider>();
  Run();
  ASSERT_TRUE(errors.empty()) << errors.front();

  engine::GameObject* parent = Find("[AudioSources]");
  ASSERT_NE(parent, nullptr) << "the players' parent survives scene loads";
  // Exactly one player exists right after the start.
  ASSERT_EQ(parent->transform()->children().size(), 1u);
  engine::GameObject* player = parent->transform()->children()[0]->gameObject();
  EXPECT_EQ(player->name(), "AudioSource");
  EXPECT_NE(player->GetComponent<engine::AudioSource>(), nullptr);

  // A Ref turns null when its object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::GameObject> held(parent);
  // The check follows without a frame, so the players must be gone by the time `Dispose` returns.
  core->Dispose();
  EXPECT_TRUE(held.IsNull());
}

TEST_F(CoreFixture, AudioCannotStartWithoutTheAssetKit) {
  // Even the asset kit is left out, so the one error comes from audio itself.
  Add<game::AudioProvider>();
  Run();
  EXPECT_EQ(errors,
            (std::vector<std::string>{"Corvex.AudioManager: AudioManager Error On Start (406)"}));
}

}  // namespace
