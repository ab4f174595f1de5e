// One energy turn of the energy character over a full backpack: 8 x 5 cells holding 40 items, 10
// of them emitters (the core and nine rotators), so that the core's charge snakes up and down
// five columns and uses every plain item on its way, then leaves the grid.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backpack/CR8Manager.h"
#include "backpack/EnergyBall.h"
#include "backpack/EnergyEmitter.h"
#include "engine/data/Template.h"
#include "run/Singleton.h"
#include "tests/support/CombatWorld.h"

namespace {

using combat_test::Phase;
using combat_test::RecordingFlow;
using game::EnergyEmitter;
using game::Item2;
using ActionTrigger = Item2::Trigger::ActionTrigger;
using ItemType = Item2::ItemType;

constexpr int kColumns = 8;
constexpr int kRows = 5;
constexpr int kMaxFrames = 20000;

// Where the charge turns: (column, row, rotation of the rotator). A rotator turns a charge
// entering up by +90 and one entering right by -90 (in its own frame).
struct Turn {
  int x, y;
  float rotation;
};
constexpr Turn kTurns[] = {{0, 4, 90}, {1, 4, 0},   {1, 0, 180}, {2, 0, -90}, {2, 4, 90},
                           {3, 4, 0},  {3, 0, 180}, {4, 0, -90}, {4, 4, 90}};

// The combat tests' recording flow with a backpack, the player and one enemy, built without the
// test framework.
struct Circuit {
  engine::Engine engine;
  game::GameManager* director =
      engine::GameObject::Create("Director")->AddComponent<game::GameManager>();
  RecordingFlow* flow = engine::GameObject::Create("Flow")->AddComponent<RecordingFlow>();

  Item2* AddItem(const std::string& name, engine::Vec2 at, ItemType kind, bool reacts) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetTag("Item");
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* item = g->AddComponent<Item2>();
    auto* handle = g->AddComponent<game::ItemMovement>();
    item->itemMovement = handle;
    item->itemType = {kind};
    handle->myItem = item;
    handle->inGrid = true;
    handle->size = {1, 1};
    g->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    if (reacts)
      combat_test::GiveReaction(item,
                                combat_test::MakeTotal(combat_test::MakeTrigger(
                                    ActionTrigger::onUse, {Item2::Area::self}, {ItemType::Any})));
    return item;
  }
  game::Status* AddStatus(engine::GameObject* figure, int health) {
    auto* status =
        engine::GameObject::Create(figure->name() + "Status")->AddComponent<game::Status>();
    status->parent = figure;
    status->statusEffects = engine::GameObject::Create("Badges", status->transform());
    status->health = status->maxHealth = health;
    return status;
  }
};

Item2* Free(Item2* item) {
  auto cost = std::make_shared<Item2::Cost>();
  item->costs.push_back(cost);
  return item;
}

void EnergyTurn(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  Circuit w;
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
  settings->playerAnimations = false;
  settings->itemAnimationSpeed = 1;
  w.flow->applyForReal = true;
  w.flow->rebuildTotals = true;
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kColumns; ++x) {
      engine::GameObject* g = engine::GameObject::Create("Cell");
      g->SetTag("GridSquare");
      g->transform()->SetPosition({float(x), float(y), 0});
      g->AddComponent<engine::BoxCollider2D>();
      g->AddComponent<game::GridSquare>();
    }
  engine::GameObject* hero = engine::GameObject::Create("Player");
  auto* player = hero->AddComponent<game::Player>();
  player->stats = w.AddStatus(hero, 40);
  player->characterName = game::CharacterName::CR8;
  w.flow->player = player;
  engine::GameObject* foe = engine::GameObject::Create("Enemy");
  foe->transform()->SetPosition({20, 0, 0});
  auto* enemy = foe->AddComponent<game::Enemy>();
  enemy->health = 1000000;
  enemy->stats = w.AddStatus(foe, 1000000);
  w.director->targetedEnemy = enemy;
  auto* driver = w.director->gameObject()->AddComponent<game::CR8Manager>();
  std::vector<std::string> errors;
  // Fast charges: one cell a frame, so the travel timer never ends a route.
  auto charge = engine::Template::Create(
      "bench/Charge.json",
      {{"name", "Charge"}, {"components", {{{"type", "EnergyBall"}, {"fields", {{"speed", 50}}}}}}},
      errors);

  auto emitter = [&](const std::string& name, int x, int y, EnergyEmitter::Type type,
                     float rotation, ItemType kind) {
    Item2* item = Free(w.AddItem(name, {float(x), float(y)}, kind, false));
    item->transform()->SetRotation(rotation);
    auto* e = item->gameObject()->AddComponent<EnergyEmitter>();
    e->type = type;
    e->value = 1000;
    e->energyBallPrefab = charge;
    if (type == EnergyEmitter::Type::rotator) e->acceptableEntraces = {{0, 1}, {1, 0}};
    return item;
  };
  Item2* core = emitter("Core", 0, 0, EnergyEmitter::Type::creator, 0, ItemType::Core);
  auto mark = std::make_shared<Item2::ItemStatusEffect>();
  mark->type = Item2::ItemStatusEffect::Type::runsAutomaticallyOnCoreUse;
  mark->length = Item2::ItemStatusEffect::Length::permanent;
  core->activeItemStatusEffects.push_back(mark);
  bool taken[kColumns][kRows] = {};
  taken[0][0] = true;
  for (const Turn& t : kTurns) {
    emitter("Turn", t.x, t.y, EnergyEmitter::Type::rotator, t.rotation, ItemType::Component);
    taken[t.x][t.y] = true;
  }
  int plain = 0;
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y)
      if (!taken[x][y]) {
        Free(w.AddItem("Plain", {float(x), float(y)}, ItemType::Weapon, true));
        ++plain;
      }
  w.engine.Step(1);

  if (!errors.empty()) {
    state.SkipWithError(errors.front().c_str());
    return;
  }
  int64_t frames = 0;
  for (auto _ : state) {
    w.flow->log.clear();
    w.flow->battlePhase = Phase::playerTurn;
    driver->turnSpent = false;
    w.flow->StartRoutine(driver->StartTurn(false));
    int f = 0;
    while (driver->isRunning && f < kMaxFrames) {
      w.engine.Step(1);
      ++f;
    }
    w.flow->StopAllRoutines();
    frames += f;
    // The route: up column 0, down 1, up 2, down 3, up 4, then right along the top row, using
    // the three plain items of each stretch.
    if (f == kMaxFrames || w.flow->Applied().size() != 18) {
      state.SkipWithError("the energy turn did not play as set up");
      break;
    }
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["uses"] = static_cast<double>(w.flow->Applied().size());
  state.counters["items"] = static_cast<double>(plain + 10);
}
BENCHMARK(EnergyTurn)->Unit(benchmark::kMillisecond);

}  // namespace
