// Costs of the battle code: one item-use event resolved through a full backpack, and one whole
// player turn of item uses followed by the enemies' turn, driven headless frame by frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "progression/TutorialManager.h"
#include "run/Singleton.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

constexpr float kStep = 0.02f;    // the tests' step: exactly one fixed step per frame
constexpr int kMaxFrames = 5000;  // a resolution or turn still running after 100 s of play is stuck

// The scene the combat fixture builds, less its template checks: CombatWorld reports those to
// the test framework, which a benchmark program does not link. The flow is the fixture's
// recording one, so each benchmark can check that every effect it claims to resolve was applied.
struct Scene {
  engine::Engine engine;
  game::GameManager* director = nullptr;
  RecordingFlow* flow = nullptr;
  std::vector<Item2*> items;

  Scene() {
    engine::Log::SetQuiet(true);
    director = engine::GameObject::Create("Director")->AddComponent<game::GameManager>();
    flow = engine::GameObject::Create("Flow")->AddComponent<RecordingFlow>();
  }
  ~Scene() { engine::Log::SetQuiet(false); }

  /// A 1 x 1 item in the grid at cell (x, y) with one damage total fired by `trigger`.
  Item2* AddItem(int x, int y, std::shared_ptr<Item2::Trigger> trigger) {
    engine::GameObject* g = engine::GameObject::Create("Item" + std::to_string(items.size()));
    g->transform()->SetPosition({static_cast<float>(x), static_cast<float>(y), 0});
    auto* item = g->AddComponent<Item2>();
    auto* handle = g->AddComponent<ItemMovement>();
    item->itemMovement = handle;
    item->itemType = {ItemType::Weapon};
    handle->myItem = item;
    handle->inGrid = true;
    handle->size = {1, 1};
    GiveReaction(item, MakeTotal(std::move(trigger)));
    items.push_back(item);
    return item;
  }

  /// A backpack cell at (x, y).
  void AddCell(int x, int y) {
    engine::GameObject* g = engine::GameObject::Create("Cell");
    g->SetTag("GridSquare");
    g->transform()->SetPosition({static_cast<float>(x), static_cast<float>(y), 0});
    g->AddComponent<engine::BoxCollider2D>();
    g->AddComponent<game::GridSquare>();
  }

  /// A combatant's status with an empty badge row, following `figure`.
  Status* AddStatus(engine::GameObject* figure, int health) {
    engine::GameObject* bar = engine::GameObject::Create(figure->name() + "Status");
    auto* status = bar->AddComponent<Status>();
    status->parent = figure;
    status->statusEffects = engine::GameObject::Create("Badges", bar->transform());
    status->health = status->maxHealth = health;
    return status;
  }

  /// Steps until the running item use and its resolution are over; returns the frames it took,
  /// -1 when stuck.
  int StepWhileUsing() {
    int frames = 0;
    while (flow->battlePhase == Phase::playerAction || flow->isCheckingEffects) {
      if (frames == kMaxFrames) return -1;
      engine.Step(1, kStep);
      ++frames;
    }
    return frames;
  }

  /// Steps until the running resolution is over; returns the frames it took, -1 when stuck.
  int StepWhileChecking() {
    int frames = 0;
    while (flow->isCheckingEffects) {
      if (frames == kMaxFrames) return -1;
      engine.Step(1, kStep);
      ++frames;
    }
    return frames;
  }
};

// One onUse event through `count` items that all react to it, from the request to the end of its
// resolution, with the rebuilds of the effect totals the game does in it. "NoCause": a request
// without a causing item makes every item a cause, and each item's `self` area finds itself among
// them. "OneCause": the use of the first item, with every item watching `self` and the `board`, so
// the others find the cause on the board. "Attached": as OneCause, with every item holding the
// damage bonuses its neighbours attached to it (on the grid, with colliders), which the
// resolution's rebuild of the effect totals reads. "Firing": as Attached, and every item's modifier
// also fires in the resolution, searching its neighbours and finding the bonus already there.
enum class Load { NoCause, OneCause, Attached, Firing };

// The player and the tutorial director, which every game scene has before its items: the rebuild
// of the totals reads them. The director is that of a resumed run with no slot to load, so its
// start clears no items.
void AddSceneManagers(Scene& s) {
  engine::GameObject* figure = engine::GameObject::Create("Player");
  figure->AddComponent<game::Player>()->stats = s.AddStatus(figure, 100);
  engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>()->playType =
      game::TutorialManager::PlayType::loadGame;
}

// Gives every item a modifier fired like its reaction that attaches a damage bonus to its
// neighbours, and fires them all once so that every neighbour holds it.
void AttachNeighbourBonuses(Scene& s, const std::vector<Area>& areas, bool keepFiring) {
  for (Item2* item : s.items) {
    s.AddCell(static_cast<int>(item->transform()->position().x),
              static_cast<int>(item->transform()->position().y));
    CombatWorld::Collide(item);
    auto bonus = std::make_shared<Item2::Effect>();
    bonus->type = Item2::Effect::Type::Damage;
    bonus->value = 1;
    auto modifier = std::make_shared<Item2::Modifier>();
    modifier->trigger = MakeTrigger(ActionTrigger::onUse, areas, {ItemType::Any});
    modifier->effects->push_back(bonus);
    *modifier->areasToModify = {Area::adjacent};
    *modifier->typesToModify = {ItemType::Any};
    modifier->length = Item2::Modifier::Length::forTurn;
    item->modifiers.push_back(modifier);
  }
  s.engine.Step(1, kStep);
  s.flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, s.items[0]);
  s.StepWhileChecking();
  s.flow->log.clear();
  if (!keepFiring)
    for (Item2* item : s.items) item->modifiers.clear();
  s.flow->rebuildTotals = true;
}

void OnUseResolution(benchmark::State& state, Load load) {
  const int count = static_cast<int>(state.range(0));
  Scene s;
  const std::vector<Area> areas = load == Load::NoCause
                                      ? std::vector<Area>{Area::self}
                                      : std::vector<Area>{Area::self, Area::board};
  const bool withModifiers = load == Load::Attached || load == Load::Firing;
  // Every load rebuilds the effect totals where the game does (twice per resolution).
  AddSceneManagers(s);
  s.flow->rebuildTotals = true;
  for (int i = 0; i < count; ++i)
    s.AddItem(i % 8, i / 8, MakeTrigger(ActionTrigger::onUse, areas, {ItemType::Any}));
  s.engine.Step(1, kStep);  // first-frame hooks
  if (withModifiers) AttachNeighbourBonuses(s, areas, load == Load::Firing);
  const engine::Ref<Item2> cause = load == Load::NoCause ? nullptr : engine::Ref<Item2>(s.items[0]);

  int64_t frames = 0;
  for (auto _ : state) {
    s.flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, cause);
    const int took = s.StepWhileChecking();
    if (took < 0 || s.flow->log.size() != 2 * static_cast<size_t>(count)) {
      state.SkipWithError("the resolution did not apply one effect per item");
      break;
    }
    frames += took;
    s.flow->log.clear();
    s.flow->checkingDuringApply.clear();
  }
  // A corner item has two neighbours, so two bonuses, whose damage its total carries.
  if (withModifiers) {
    const Item2* corner = s.items[0];
    if (corner->appliedModifiers.size() != 2 || corner->effectTotals.empty() ||
        corner->effectTotals[0]->effect->value != 3)
      state.SkipWithError("the neighbours' bonuses are not in the totals");
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_CAPTURE(OnUseResolution, NoCause, Load::NoCause)
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OnUseResolution, OneCause, Load::OneCause)
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OnUseResolution, Attached, Load::Attached)
    ->Arg(10)
    ->Arg(40)
    ->Arg(160)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OnUseResolution, Firing, Load::Firing)
    ->Arg(10)
    ->Arg(40)
    ->Arg(160)
    ->Unit(benchmark::kMicrosecond);

// One player turn against five enemies: ten item taps (each use pays its cost, raises its use
// triggers and carries out its effect total on the targeted, leftmost enemy through the item
// model, with the item's use animation), EndTurn, the enemies' passes from left to right, until
// the next player turn has started. Health and the turn count (enemy attacks grow with it) are
// restored before each turn, so that every iteration plays the same turn.
void PlayerTurn(benchmark::State& state) {
  constexpr int kUses = 10;
  constexpr int kEnemies = 5;
  constexpr int kHealth = 1000;
  Scene s;
  engine::GameObject::Create("Settings")->AddComponent<game::Singleton>()->playerAnimations = false;
  s.flow->applyForReal = true;
  s.flow->rebuildTotals = true;
  engine::GameObject* heroFigure = engine::GameObject::Create("Player");
  auto* player = heroFigure->AddComponent<game::Player>();
  Status* hero = s.AddStatus(heroFigure, kHealth);
  player->stats = hero;
  std::vector<Status*> foes;
  for (int i = 0; i < kEnemies; ++i) {
    engine::GameObject* g = engine::GameObject::Create("Enemy" + std::to_string(i));
    g->transform()->SetPosition({static_cast<float>(i + 1), 0, 0});
    auto* enemy = g->AddComponent<Enemy>();
    enemy->health = kHealth;
    enemy->stats = s.AddStatus(g, kHealth);
    auto intention = std::make_shared<Enemy::PossibleAttack>();
    auto attack = std::make_shared<Enemy::Attack>();
    attack->type = Enemy::Attack::Type::attack;
    attack->powerRange = {1, 1};
    intention->attacks.push_back(attack);
    enemy->possibleAttacks.push_back(intention);
    foes.push_back(enemy->stats.Get());
  }
  for (int i = 0; i < kUses; ++i) {
    Item2* item = s.AddItem(i, 0, MakeTrigger(ActionTrigger::onUse, {Area::self}, {ItemType::Any}));
    item->combatEffects[0]->effect->target = Item2::Effect::Target::enemy;
    auto free = std::make_shared<Item2::Cost>();  // a designer cost of 0: usable every time
    item->costs.push_back(free);
  }

  s.engine.Step(1, kStep);
  s.flow->StartCombat();
  for (int f = 0; s.flow->battlePhase != Phase::playerTurn; ++f) {
    if (f == kMaxFrames) {
      state.SkipWithError("the combat never reached the player's turn");
      return;
    }
    s.engine.Step(1, kStep);
  }

  int64_t useFrames = 0, enemyFrames = 0;
  for (auto _ : state) {
    hero->health = kHealth;
    for (Status* foe : foes) foe->health = kHealth;
    s.flow->log.clear();
    s.flow->checkingDuringApply.clear();
    const int turn = 1;
    s.flow->turnNumber = turn;

    bool stuck = false;
    for (Item2* item : s.items) {
      s.flow->ConsiderUse(item);
      const int took = s.StepWhileUsing();
      stuck = stuck || took < 0;
      useFrames += took;
    }
    s.flow->EndTurn();
    int frames = 0;
    while (!(s.flow->turnNumber == turn + 1 && s.flow->battlePhase == Phase::playerTurn)) {
      if (frames == kMaxFrames) break;
      s.engine.Step(1, kStep);
      ++frames;
    }
    enemyFrames += frames;
    // The uses struck the leftmost enemy once each and every enemy struck back once.
    if (stuck || frames == kMaxFrames || s.flow->Applied().size() != kUses ||
        foes[0]->health != kHealth - kUses || hero->health != kHealth - kEnemies) {
      state.SkipWithError("the turn did not play as set up");
      break;
    }
  }
  state.counters["useFrames"] =
      benchmark::Counter(static_cast<double>(useFrames), benchmark::Counter::kAvgIterations);
  state.counters["enemyFrames"] =
      benchmark::Counter(static_cast<double>(enemyFrames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PlayerTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
