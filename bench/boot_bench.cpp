// Cost of starting the game headless: the first scene, the framework services, the game services
// and the switch to the main menu, up to the menu scene loaded and the loading screen hidden. Each
// start is a first launch: its data folder is emptied (untimed) before it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/IApp.h"
#include "app/MainMenuProcedure.h"
#include "app/ProcedureOwner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/service/ServiceCore.h"

namespace {

// True once the menu procedure has loaded its scene and made its scope.
bool AtTheMainMenu() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  game::IApp* app = core ? core->Get<game::IApp>() : nullptr;
  game::ProcedureOwner* owner = app ? app->GetProcedureOwner() : nullptr;
  if (!owner) return false;
  auto* menu = static_cast<game::MainMenuProcedure*>(owner->machine().Find("MainMenu"));
  return menu && menu->mainMenu();
}

void BM_BootToTheMainMenu(benchmark::State& state) {
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("pd_boot_bench_" + std::to_string(::getpid()));
  engine::Log::SetQuiet(true);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    state.ResumeTiming();
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.generatedContentDir = PD_GENERATED_CONTENT_DIR;
    options.dataDir = dataDir.string();
    engine::Engine e(options);
    engine::SceneManager::LoadScene("First");
    for (frames = 0; frames < 600 && !AtTheMainMenu(); ++frames) e.Step(1);
    if (!AtTheMainMenu()) state.SkipWithError("the main menu was not reached in 600 frames");
  }
  state.counters["frames"] = frames;
  engine::Log::SetQuiet(false);
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_BootToTheMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
