#include "app/Boot.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/ADProvider.h"
#include "app/GameBootstrap.h"
#include "app/GlobalCoroutine.h"
#include "app/LoggedProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/AssetDatabase.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/IUIRouter.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/AssetKitProvider.h"
#include "framework/AudioProvider.h"
#include "framework/ExtraDataProvider.h"
#include "framework/NTPProvider.h"
#include "framework/PatternRouter.h"
#include "framework/PersistProvider.h"
#include "framework/UIProvider.h"
#include "framework/VibrationProvider.h"

namespace game {

namespace {

const char* NameOf(Boot::AssetPlayMode mode) {
  switch (mode) {
    case Boot::AssetPlayMode::Offline:
      return "Offline";
  }
  return "Unknown";
}

}  // namespace

std::vector<std::unique_ptr<engine::ServiceProvider>> Boot::CreateProviders() {
  std::vector<std::unique_ptr<engine::ServiceProvider>> providers;
  providers.push_back(std::make_unique<AssetKitProvider>());
  providers.push_back(std::make_unique<engine::UIKitProvider>());
  providers.push_back(std::make_unique<PersistProvider>());
  providers.push_back(std::make_unique<AudioProvider>());
  providers.push_back(std::make_unique<VibrationProvider>());
  providers.push_back(std::make_unique<NTPProvider>());
  providers.push_back(std::make_unique<ExtraDataProvider>());
  providers.push_back(std::make_unique<UIProvider>());
  providers.push_back(std::make_unique<ADProvider>());
  return providers;
}

void Boot::PrepareCore(engine::ServiceCore& core,
                       std::vector<std::unique_ptr<engine::ServiceProvider>> providers) {
  // The window manager routes window names through whatever router is bound here.
  core.Bind<engine::IUIRouter>(std::make_unique<PatternRouter>(kWindowRoot));
  for (auto& provider : providers)
    core.RegisterProvider(std::make_unique<LoggedProvider>(std::move(provider)));
  core.SetStartErrorCallback([](const std::string& serviceName, const engine::ServiceError& error) {
    // The game goes on without a service that did not start: the log's business, not the user's.
    engine::Log::Write(engine::Log::Level::Error, serviceName + " --> " + error.message,
                       engine::Log::Audience::File);
  });
}

void Boot::OnCreate() {
  m_playMode = AssetPlayMode::Offline;
  engine::Time::SetTargetFrameRate(kFrameRate);
  GlobalCoroutine::Coroutine = this;
  gameObject()->DontDestroyOnLoad();
}

void Boot::OnFirstFrame() {
  // Nothing waits for the start-up; what escapes it is logged as an unhandled error and the app
  // stays on the first scene.
  StartUp(engine::Ref<Boot>(this)).Forget();
}

void Boot::StartAssetSystem() {
  engine::Log::Info(std::string("Asset system mode: ") + NameOf(m_playMode));
  // The offline package is the content folder; the engine's asset database reads it as it is,
  // so starting the asset system comes down to finding the package there.
  const std::string& package = engine::AssetDatabase::Current().contentDir();
  std::error_code ec;
  if (!std::filesystem::is_directory(package, ec))
    throw std::runtime_error("the offline asset package (content folder '" + package +
                             "') is missing");
}

engine::Task<void> Boot::StartUp(engine::Ref<Boot> self) {
  self->StartAssetSystem();
  self->m_core = std::make_unique<engine::ServiceCore>();
  PrepareCore(*self->m_core, CreateProviders());
  engine::ServiceCore* core = self->m_core.get();
  co_await core->Run();
  // The boot may be gone by now, and its core closed with it.
  if (!self || self->m_core.get() != core) co_return;
  GameBootstrap* bootstrap = core->Bind(std::make_unique<GameBootstrap>());
  if (!bootstrap) throw std::runtime_error("the game bootstrap could not be bound");
  bootstrap->Init(*core);
  bootstrap->Start(*core);
}

void Boot::OnDestroy() {
  if (!m_core) return;
  // Quits every started provider, newest first, then releases the services.
  m_core->Dispose();
  m_core.reset();
}

PD_REGISTER_COMPONENT(Boot) {}

}  // namespace game
