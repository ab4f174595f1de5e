// A whole zone played by its script, headless and as fast as the engine steps: frames per second
// of the play (the boot excluded) and the process's peak resident memory.
//
// The script is tests/e2e/one_zone.txt, or the file PD_ZONE_SCRIPT names; it is played as the
// program plays a --script (program/ProgramScript), from an empty data folder, with seed 1234.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "program/ProgramScript.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr uint32_t kSeed = 1234;
// A script that never ends (a wait-until on a state never reached fails by itself, so this only
// stops a script whose last wait is absurdly long).
constexpr int kMostFrames = 200'000;

std::string ZoneScript() {
  const char* chosen = std::getenv("PD_ZONE_SCRIPT");
  if (chosen && *chosen) return chosen;
  return std::string(PD_SOURCE_DIR) + "/tests/e2e/one_zone.txt";
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // Linux gives kilobytes
}

void BM_PlayOneZone(benchmark::State& state) {
  const std::string path = ZoneScript();
  const fs::path dataDir =
      fs::temp_directory_path() / ("pd_zone_bench_" + std::to_string(getpid()));
  engine::Log::SetQuiet(true);
  int frames = 0;
  double playSeconds = 0;
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<game::ProgramScript> script = game::ProgramScript::Load(path, error);
    if (!script) {
      state.SkipWithError(("no zone script: " + error).c_str());
      break;
    }
    state.PauseTiming();
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    state.ResumeTiming();
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.generatedContentDir = PD_GENERATED_CONTENT_DIR;
    options.dataDir = dataDir.string();
    engine::Engine e(options);
    engine::Time::SetTargetFrameRate(60);
    engine::Random::InitState(kSeed);
    script->SetShotsFolder(dataDir.string());
    if (!engine::SceneManager::LoadScene("First")) {
      state.SkipWithError("the first scene can't be loaded");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    for (frames = 0; frames < kMostFrames && !script->finished(); ++frames) {
      script->RunFrame();
      e.Tick(kFrameSeconds);
    }
    playSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!script->failures().empty()) {
      state.SkipWithError(("the zone was not played: " + script->failures().front()).c_str());
      break;
    }
    if (!script->finished()) {
      state.SkipWithError("the zone script did not end");
      break;
    }
  }
  state.counters["frames"] = frames;
  state.counters["fps"] = playSeconds > 0 ? frames / playSeconds : 0;
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
  engine::Log::SetQuiet(false);
  fs::remove_all(dataDir);
}
BENCHMARK(BM_PlayOneZone)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
