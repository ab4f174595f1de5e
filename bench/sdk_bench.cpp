// Costs of the publisher SDK's event log: queuing events on the main thread and writing the body
// of one full batch.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/ZellData.h"

namespace {

game::ZellParams AdParams(int i) {
  return {{"mediationType", "localads"},
          {"unitId", "unit-" + std::to_string(i)},
          {"adtype", "reward"},
          {"ecpm", "0.0125"}};
}

void Fill(game::ZellData& log) {
  log.logInfo() = game::ZellLogInfo{};
  log.logInfo()->gameName = "Pocketdelve";
  log.logInfo()->deviceid = "0123456789abcdef0123456789abcdef";
  log.logInfo()->sessionId = "0123456789abcdef0123456789abcdef_1700000000_42";
}

// 1000 events, the whole queue, queued from the main thread.
void QueueThousandEvents(benchmark::State& state) {
  engine::Engine engine;
  engine::Log::SetQuiet(true);
  for (auto _ : state) {
    state.PauseTiming();
    game::ZellData fresh;
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(fresh.Log("ad_show", AdParams(i)));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(QueueThousandEvents)->Unit(benchmark::kMicrosecond);

// One batch of 100 records taken from the queue and written as the upload body.
void SerializeFullBatch(benchmark::State& state) {
  engine::Engine engine;
  engine::Log::SetQuiet(true);
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::ZellData log;
    Fill(log);
    for (int i = 0; i < 100; ++i) log.Log("ad_show", AdParams(i));
    state.ResumeTiming();
    std::string body = log.TakeBatchBody();
    bytes = body.size();
    benchmark::DoNotOptimize(body);
  }
  state.counters["body_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SerializeFullBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
