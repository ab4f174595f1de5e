// Costs of the floor map: building one floor of the shipped zone, the worst path search the cap
// allows (2000 expansions over an open plane towards a goal that is never reached), and one fixed
// step of the pachinko board with its pegs while the ball falls.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "dungeon/PathFinding.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/GameManager.h"

namespace {

using engine::Vec2;
using game::PathFinding;

engine::EngineOptions ContentOptions() {
  engine::EngineOptions o;
  o.contentDir = PD_BENCH_CONTENT_DIR;
  o.generatedContentDir = PD_GENERATED_CONTENT_DIR;
  return o;
}

// The shipped map with a run director on the shipped zone, as the game scene holds them.
struct Map {
  Map() {
    engine::Log::SetQuiet(true);
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    auto map = engine::AssetDatabase::Load<engine::Template>("templates/dungeon/Map.json");
    spawner = engine::Instantiate(*map)->GetComponent<game::DungeonSpawner>();
    gm->dungeonLevel = spawner->GetDungeonLevel(game::Zone::dungeon);
    level = gm->dungeonLevel.get();
    engine.Step(1);
  }
  ~Map() { engine::Log::SetQuiet(false); }

  engine::Engine engine{ContentOptions()};
  game::DungeonSpawner* spawner = nullptr;
  game::DungeonLevel* level = nullptr;
};

// One regular floor from the start of its build to its end: three blocks, corridors, the exit,
// the forge and the boss preview, encounters and pictures, and the reachable events. The frames
// the build spans (seven fixed steps and the one that frees the old floor) are part of the figure.
void BM_FloorGeneration(benchmark::State& state) {
  Map m;
  m.level->currentFloor = game::DungeonLevel::Floor::first;
  uint32_t seed = 0;
  for (auto _ : state) {
    engine::Random::InitState(seed++);
    m.spawner->StartRoutine(m.spawner->SpawnChambers(0));
    m.engine.Step(9);
  }
}
BENCHMARK(BM_FloorGeneration)->Unit(benchmark::kMillisecond);

// The capped breadth-first and cost-ranked searches on the same eight directions: every cell
// passable, the goal between cells.
const std::vector<std::string> kEight{"n", "s", "e", "w", "ne", "nw", "se", "sw"};

void BM_CappedPathSearch(benchmark::State& state) {
  engine::Engine e;
  engine::Log::SetQuiet(true);
  std::vector<Vec2> path;
  for (auto _ : state) {
    const bool found = PathFinding::FindPath(
        {0, 0}, {0.5f, 0.5f}, [](const PathFinding::Location&, bool) { return true; }, path,
        kEight);
    benchmark::DoNotOptimize(found);
  }
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_CappedPathSearch)->Unit(benchmark::kMicrosecond);

void BM_CappedRankedPathSearch(benchmark::State& state) {
  engine::Engine e;
  engine::Log::SetQuiet(true);
  std::vector<Vec2> path;
  for (auto _ : state) {
    const bool found = PathFinding::FindPathRanked(
        {0, 0}, {0.5f, 0.5f}, [](const PathFinding::Location&, bool) { return 1; }, path, kEight);
    benchmark::DoNotOptimize(found);
  }
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_CappedRankedPathSearch)->Unit(benchmark::kMicrosecond);

// The token's own cell test over a built floor: every room of the floor is tried (the search ends
// when no room is left, well inside the cap); physics queries answer each cell.
void BM_TokenPathOverAFloor(benchmark::State& state) {
  Map m;
  m.level->currentFloor = game::DungeonLevel::Floor::first;
  engine::Random::InitState(1);
  m.spawner->StartRoutine(m.spawner->SpawnChambers(0));
  m.engine.Step(9);
  std::vector<Vec2> path;
  const engine::Vec3 token = m.spawner->player->transform()->position();
  for (auto _ : state) {
    const bool found = PathFinding::FindPath({token.x, token.y}, {99, 99},
                                             game::DungeonPlayer::AcceptableSpace, path);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_TokenPathOverAFloor)->Unit(benchmark::kMicrosecond);

// One physics step of the shipped pachinko board (its 38 pegs, walls and dividers, laid out in the
// event window's pixels as the game draws it) with the ball falling through them: the ball is put
// back at the top every 150 steps, so the steps measured are those of a fall.
void BM_PachinkoBoardFixedStep(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::Engine engine{ContentOptions()};
  auto board = engine::AssetDatabase::Load<engine::Template>("templates/events/Pachinko.json");
  engine::GameObject* panel = engine::Instantiate(*board);
  engine.Step(1);
  engine::Transform* ball = panel->transform()->Find("Box/Board/Ball");
  auto* body = ball->gameObject()->GetComponent<engine::Rigidbody2D>();
  const engine::Vec3 top = ball->position();
  engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
  int steps = 0;
  for (auto _ : state) {
    if (steps++ % 150 == 0) {
      state.PauseTiming();
      ball->SetPosition({top.x + static_cast<float>(steps % 7) * 9, top.y, top.z});
      body->SetVelocity({0, -200});
      body->SetGravityScale(90);
      state.ResumeTiming();
    }
    world->FixedStep();
  }
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_PachinkoBoardFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
