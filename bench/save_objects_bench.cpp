// Costs of saving and loading whole object trees: a full backpack of 60 items made from the
// game's item templates with its 9 x 7 grid, and a floor of 25 rooms with their events.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunSaveScene.h"
#include "engine/core/GameObject.h"
#include "engine/save/ObjectArchiveReader.h"

namespace {

using benchrun::Run;
using nlohmann::ordered_json;

void BM_SaveToJson(benchmark::State& state) {
  Run run;
  for (auto _ : state) benchmark::DoNotOptimize(run.Save());
}
BENCHMARK(BM_SaveToJson)->Unit(benchmark::kMillisecond);

void BM_SaveToText(benchmark::State& state) {
  Run run;
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const ordered_json& v : run.Save()) bytes += v.dump().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SaveToText)->Unit(benchmark::kMillisecond);

// Loads both trees as new objects; destroying them afterwards is left out of the time.
void Load(benchmark::State& state, bool fromText) {
  Run run;
  std::vector<ordered_json> saved = run.Save();
  std::vector<std::string> texts;
  for (const ordered_json& v : saved) texts.push_back(v.dump());
  engine::DestroyImmediate(run.backpack);
  engine::DestroyImmediate(run.rooms);
  for (auto _ : state) {
    engine::ObjectArchiveReader reader;
    if (fromText) {
      reader.Add("backpack", ordered_json::parse(texts[0]));
      reader.Add("dungeon", ordered_json::parse(texts[1]));
    } else {
      reader.Add("backpack", saved[0]);
      reader.Add("dungeon", saved[1]);
    }
    reader.Read();
    state.PauseTiming();
    if (!reader.errors().empty()) {
      state.SkipWithError(reader.errors().front().c_str());
      break;
    }
    engine::DestroyImmediate(reader.Root("backpack"));
    engine::DestroyImmediate(reader.Root("dungeon"));
    run.engine.Step(1);
    state.ResumeTiming();
  }
}

void BM_LoadFromJson(benchmark::State& state) { Load(state, false); }
BENCHMARK(BM_LoadFromJson)->Unit(benchmark::kMillisecond);

void BM_LoadFromText(benchmark::State& state) { Load(state, true); }
BENCHMARK(BM_LoadFromText)->Unit(benchmark::kMillisecond);

// Loads back into the live trees, every object matched: the cost of a load into existing objects.
void BM_LoadIntoExisting(benchmark::State& state) {
  Run run;
  std::vector<ordered_json> saved = run.Save();
  for (auto _ : state) {
    engine::ObjectArchiveReader reader;
    reader.Add("backpack", saved[0], run.backpack);
    reader.Add("dungeon", saved[1], run.rooms);
    reader.Read();
    if (!reader.errors().empty()) {
      state.SkipWithError(reader.errors().front().c_str());
      break;
    }
  }
}
BENCHMARK(BM_LoadIntoExisting)->Unit(benchmark::kMillisecond);

}  // namespace
