// Costs of the engine core's object model: making and freeing objects, and one frame over many
// live components.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr float kStep = 0.02f;  // the tests' step: exactly one fixed step per frame

class Counter : public engine::Component {
 public:
  uint64_t frames = 0;

 protected:
  void OnFrame() override { ++frames; }
};

void CreateAndDestroyObjects(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine;
  std::vector<engine::GameObject*> objects(count);
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) objects[i] = engine::GameObject::Create("Bench");
    for (engine::GameObject* g : objects) engine::Destroy(g);
    engine.Tick(kStep);  // frees what was marked
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CreateAndDestroyObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

void FrameOverLiveComponents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine;
  std::vector<Counter*> counters;
  for (int i = 0; i < count; ++i)
    counters.push_back(engine::GameObject::Create("Bench")->AddComponent<Counter>());
  engine.Tick(kStep);  // first-frame hooks, so every component takes part in the frames measured
  for (auto _ : state) engine.Tick(kStep);
  uint64_t frames = 0;
  for (Counter* c : counters) frames += c->frames;
  benchmark::DoNotOptimize(frames);
  if (frames != static_cast<uint64_t>(count) * (state.iterations() + 1))
    state.SkipWithError("a component missed a frame");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameOverLiveComponents)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
