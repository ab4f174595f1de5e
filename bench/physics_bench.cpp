// Box overlap queries against a backpack-sized scene: a 20 x 20 lattice of unit cells and 60
// items lying on it, some of them turned.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

using engine::Vec2;

constexpr int kGrid = 20;
constexpr int kItems = 60;
constexpr int kQueries = 100000;

void AddBox(const std::string& name, Vec2 at, Vec2 size, float angle, const std::string& tag) {
  auto* g = engine::GameObject::Create(name);
  g->SetTag(tag);
  g->transform()->SetPosition(engine::Vec3(at));
  g->transform()->SetLocalRotation(angle);
  g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

void BuildBackpack() {
  for (int x = 0; x < kGrid; ++x)
    for (int y = 0; y < kGrid; ++y) AddBox("cell", Vec2(x, y), {1, 1}, 0, "GridSquare");
  engine::Random::InitState(7);
  for (int i = 0; i < kItems; ++i) {
    Vec2 size{static_cast<float>(engine::Random::Range(1, 4)),
              static_cast<float>(engine::Random::Range(1, 3))};
    Vec2 at{static_cast<float>(engine::Random::Range(0, kGrid)),
            static_cast<float>(engine::Random::Range(0, kGrid))};
    float angle = i % 3 == 0 ? 90.0f : (i % 7 == 0 ? 45.0f : 0.0f);
    AddBox("item", at, size, angle, "Item");
  }
}

// The probe points: every cell centre in turn, the backpack's own access pattern.
std::vector<Vec2> Probes() {
  std::vector<Vec2> out;
  for (int i = 0; i < kQueries; ++i) out.push_back(Vec2(i % kGrid, (i / kGrid) % kGrid));
  return out;
}

// 100,000 probes of 0.98 x 0.98 at cell centres, the fit test's query.
void BM_OverlapBoxAll_CellProbes(benchmark::State& state) {
  engine::Engine e;
  BuildBackpack();
  auto probes = Probes();
  size_t found = 0;
  for (auto _ : state) {
    for (Vec2 p : probes) found += engine::Physics2D::OverlapBoxAll(p, {0.98f, 0.98f}, 0).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_OverlapBoxAll_CellProbes)->Unit(benchmark::kMillisecond);

// The same with the probe box turned 45 degrees (the slow path of the exact test).
void BM_OverlapBoxAll_TurnedProbes(benchmark::State& state) {
  engine::Engine e;
  BuildBackpack();
  auto probes = Probes();
  size_t found = 0;
  for (auto _ : state) {
    for (Vec2 p : probes) found += engine::Physics2D::OverlapBoxAll(p, {0.98f, 0.98f}, 45).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_OverlapBoxAll_TurnedProbes)->Unit(benchmark::kMillisecond);

// A drag: one item moves before every query, so every query re-syncs the hash first.
void BM_OverlapBoxAll_WithAMoveBeforeEach(benchmark::State& state) {
  engine::Engine e;
  BuildBackpack();
  auto* dragged = engine::GameObject::Create("dragged");
  dragged->AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
  auto probes = Probes();
  size_t found = 0;
  for (auto _ : state) {
    for (Vec2 p : probes) {
      dragged->transform()->SetPosition(engine::Vec3(p));
      found += engine::Physics2D::OverlapBoxAll(p, {0.98f, 0.98f}, 0).size();
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_OverlapBoxAll_WithAMoveBeforeEach)->Unit(benchmark::kMillisecond);

}  // namespace
