// Cost of the table service's start: every configuration table read from its compiled file and
// loaded into memory, as the first game service does at boot.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/TableController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/service/ServiceCore.h"
#include "framework/AssetKit.h"

namespace {

void BM_LoadEveryTable(benchmark::State& state) {
  engine::EngineOptions options;
  options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  options.generatedContentDir = PD_GENERATED_CONTENT_DIR;
  engine::Engine e(options);
  engine::Log::SetQuiet(true);
  engine::ServiceCore core;
  core.Bind<game::IAssetKit, game::IAssetKitInternal>(std::make_unique<game::AssetKit>());
  size_t rows = 0;
  for (auto _ : state) {
    // Dropped from the cache each time, so every file is read from disk again, as at boot.
    engine::AssetDatabase::UnloadUnused();
    game::TableController tables;
    core.Inject(tables);
    engine::Task<void> start = tables.Start();
    start.Result();
    rows = tables.Tables().DTL12N().DataList().size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["text rows"] = static_cast<double>(rows);
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_LoadEveryTable)->Unit(benchmark::kMicrosecond);

}  // namespace
