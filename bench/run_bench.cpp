// Cost of building the after-battle offer from a catalogue of 300 item templates: the rarity
// rolls, the validity filter over the spawn pool and the layout of the seven offered items.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backpack/ItemMovement.h"
#include "dungeon/DungeonLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Template.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"

namespace {

constexpr int kTemplates = 300;
const char* const kTypes[] = {"Weapon", "Shield", "Armor", "Potion", "Ring", "Bow", "Wand"};
const char* const kRarities[] = {"Common", "Common", "Uncommon", "Rare", "Legendary"};

std::shared_ptr<engine::Template> ItemTemplate(int i) {
  nlohmann::json item = {{"itemType", {kTypes[i % 7]}}, {"rarity", kRarities[i % 5]}};
  // Every tenth item belongs to another zone, so the filter has something to refuse.
  if (i % 10 == 0) item["validForZones"] = {"magmaCore"};
  nlohmann::json root = {
      {"name", "Item" + std::to_string(i)},
      {"components",
       {{{"type", "Item2"}, {"fields", item}},
        {{"type", "ItemMovement"}},
        {{"type", "BoxCollider2D"}, {"fields", {{"size", {{"x", 1 + i % 2}, {"y", 1}}}}}}}}};
  std::vector<std::string> errors;
  return engine::Template::Create("templates/bench/Item" + std::to_string(i) + ".json", root,
                                  errors);
}

void BM_AfterBattleOffer(benchmark::State& state) {
  engine::Engine engine;
  engine::Log::SetQuiet(true);
  // A run variant without properties, as a plain run has.
  auto* runs = engine::GameObject::Create("Runs")->AddComponent<game::RunTypeManager>();
  runs->runType = std::make_shared<game::RunType>();
  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  gm->dungeonLevel = std::make_shared<game::DungeonLevel>();
  gm->dungeonLevel->currentFloor = game::DungeonLevel::Floor::first;
  for (int i = 0; i < kTemplates; ++i) gm->itemCatalogue.push_back(ItemTemplate(i));
  gm->BuildItemLists();
  gm->SetupValidItems();
  engine::Random::InitState(1);
  for (auto _ : state) {
    auto offer = gm->CreateItemsToLimitedPeriod(7, 0);
    benchmark::DoNotOptimize(offer.data());
    state.PauseTiming();
    for (engine::GameObject* item : offer) engine::Destroy(item);
    engine.Step(1);
    state.ResumeTiming();
  }
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_AfterBattleOffer)->Unit(benchmark::kMicrosecond);

}  // namespace
