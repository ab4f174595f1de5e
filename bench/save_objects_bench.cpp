// Costs of saving and loading whole object trees: a full backpack of 60 items made from the
// game's item templates with its 9 x 7 grid, and a floor of 25 rooms with their events.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "dungeon/DungeonEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/ObjectArchiveReader.h"
#include "engine/save/ObjectArchiveWriter.h"
#include "items/Item2.h"

namespace {

using engine::GameObject;
using nlohmann::ordered_json;

constexpr int kColumns = 9;
constexpr int kRows = 7;
constexpr int kItems = 60;
constexpr int kRoomSide = 5;

engine::EngineOptions Options() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
#ifdef PD_GENERATED_CONTENT_DIR
  o.generatedContentDir = PD_GENERATED_CONTENT_DIR;
#endif
  return o;
}

/// The two trees a run save holds the most of, built the way play leaves them.
struct Run {
  engine::Engine engine{Options()};
  GameObject* backpack = nullptr;
  GameObject* rooms = nullptr;

  Run() {
    engine::Log::SetQuiet(true);
    backpack = GameObject::Create("Inventory");
    backpack->SetTag("Inventory");
    GameObject* grid = GameObject::Create("Grid", backpack->transform());
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        GameObject* g = GameObject::Create("GridSquare", grid->transform());
        g->transform()->SetLocalPosition({float(x), float(y), 0});
        g->AddComponent<engine::SpriteRenderer>()->sortingOrder = 1;
        g->AddComponent<engine::BoxCollider2D>();
        g->AddComponent<game::GridSquare>()->isRunic = (x + y) % 7 == 0;
      }
    const char* kTemplates[] = {"templates/items/Sword.json", "templates/items/Dagger.json",
                                "templates/items/WoodenShield.json",
                                "templates/items/HealingPotion.json"};
    for (int i = 0; i < kItems; ++i) {
      auto t = engine::AssetDatabase::Load<engine::Template>(kTemplates[i % 4]);
      GameObject* item =
          engine::Instantiate(*t, engine::Vec3{float(i % kColumns), float(i / kColumns), 0},
                              std::nullopt, backpack->transform());
      if (auto* move = item->GetComponent<game::ItemMovement>()) move->inGrid = true;
      if (auto* it = item->GetComponent<game::Item2>()) it->cost = i;
    }
    rooms = GameObject::Create("Rooms");
    rooms->SetTag("RoomsParent");
    for (int i = 0; i < kRoomSide * kRoomSide; ++i) {
      GameObject* room = GameObject::Create("Room", rooms->transform());
      room->transform()->SetLocalPosition({float(i % kRoomSide), float(i / kRoomSide), 0});
      room->AddComponent<engine::SpriteRenderer>();
      room->AddComponent<engine::BoxCollider2D>();
      GameObject* event = GameObject::Create("Event", room->transform());
      auto* e = event->AddComponent<game::DungeonEvent>();
      e->AddEventProperty(game::DungeonEvent::EventProperty::Type::finished, i % 3);
      event->AddComponent<engine::Animator>();
      event->AddComponent<engine::SpriteRenderer>();
    }
  }
  ~Run() { engine::Log::SetQuiet(false); }

  std::vector<ordered_json> Save() {
    engine::ObjectArchiveWriter writer;
    writer.Add("backpack", backpack);
    writer.Add("dungeon", rooms);
    return writer.Write();
  }
};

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
