// A small game scene for the combat tests: a combat flow whose item applications are recorded,
// items placed on the backpack, and combatants with their statuses.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "progression/Player.h"
#include "run/GameManager.h"

namespace combat_test {

using game::Enemy;
using game::GameFlowManager;
using game::Item2;
using game::ItemMovement;
using game::Status;
using ActionTrigger = Item2::Trigger::ActionTrigger;
using Area = Item2::Area;
using ItemType = Item2::ItemType;
using Phase = GameFlowManager::BattlePhase;

/// A combat flow whose item effects record what they were asked to do and may wait or act
/// through a hook, standing in for the item model's effect application.
class RecordingFlow : public GameFlowManager {
 public:
  /// "begin Name" and "end Name" around every effect application.
  std::vector<std::string> log;
  /// Whether a resolution was marked running at each application.
  std::vector<bool> checkingDuringApply;
  /// Frames each application waits before it ends.
  int waitFrames = 0;
  std::function<void(const Item2::ActiveEffect&)> onApply;
  /// Whether effect totals are applied by the item model after being recorded.
  bool applyForReal = false;
  /// Whether the flow rebuilds the effect totals from the items' data; off, the totals a test
  /// gives an item stay as they are.
  bool rebuildTotals = false;

  /// The item names of the applications, in order.
  std::vector<std::string> Applied() const {
    std::vector<std::string> out;
    for (const auto& line : log)
      if (line.rfind("begin ", 0) == 0) out.push_back(line.substr(6));
    return out;
  }

 protected:
  engine::Routine ApplyActiveEffect(
      Item2::ActiveEffect entry, EnemiesHit enemiesHit,
      std::optional<std::vector<engine::Ref<Status>>> stats) override {
    const std::string name = entry.item ? entry.item->gameObject()->name() : "?";
    log.push_back("begin " + name);
    checkingDuringApply.push_back(isCheckingEffects);
    if (onApply) onApply(entry);
    for (int i = 0; i < waitFrames; ++i) co_await engine::NextFrame{};
    if (applyForReal) co_await GameFlowManager::ApplyActiveEffect(entry, enemiesHit, stats);
    log.push_back("end " + name);
  }
  void RebuildAllEffectTotals() override {
    if (rebuildTotals) GameFlowManager::RebuildAllEffectTotals();
  }
};

/// A trigger record.
inline std::shared_ptr<Item2::Trigger> MakeTrigger(ActionTrigger kind, std::vector<Area> areas,
                                                   std::vector<ItemType> types) {
  auto t = std::make_shared<Item2::Trigger>();
  t->trigger = kind;
  t->areas = std::move(areas);
  t->types = std::move(types);
  return t;
}

/// An effect total that deals `value` damage when its trigger fires.
inline std::shared_ptr<Item2::EffectTotal> MakeTotal(std::shared_ptr<Item2::Trigger> trigger,
                                                     float value = 1) {
  auto total = std::make_shared<Item2::EffectTotal>();
  total->trigger = std::move(trigger);
  total->effect = std::make_shared<Item2::Effect>();
  total->effect->type = Item2::Effect::Type::Damage;
  total->effect->value = value;
  total->multiplier = 1;
  return total;
}

/// Gives an item a reaction: the total as a base effect (sharing its trigger and effect records)
/// and as the total itself, so that it stands before the item's start-up and is rebuilt the same
/// by every later rebuild.
inline void GiveReaction(Item2* item, std::shared_ptr<Item2::EffectTotal> total) {
  auto base = std::make_shared<Item2::CombattEffect>();
  base->trigger = total->trigger;
  base->effect = total->effect;
  item->combatEffects.push_back(std::move(base));
  item->effectTotals.push_back(std::move(total));
}

class CombatWorld {
 public:
  engine::Engine engine;
  RecordingFlow* flow = nullptr;
  game::GameManager* director = nullptr;
  /// One status-effect badge.
  std::shared_ptr<engine::Template> badge;

  CombatWorld() { Populate(); }
  /// A battle over a content folder of its own (a fixtures folder's templates and windows).
  explicit CombatWorld(engine::EngineOptions options) : engine(std::move(options)) { Populate(); }
  ~CombatWorld() { engine::Log::SetQuiet(false); }

  /// The options of an engine reading the content of one folder under tests/fixtures.
  static engine::EngineOptions FixtureContent(const std::string& folder) {
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/tests/fixtures/" + folder;
    return options;
  }

  /// A template of the content folder; a failure (with the loader's reason in the log) when it
  /// does not load.
  static std::shared_ptr<engine::Template> LoadTemplate(const std::string& path) {
    auto source = engine::AssetDatabase::Load<engine::Template>(path);
    if (!source) ADD_FAILURE() << path << " does not load as a template";
    return source;
  }

  /// An item made from its template at a grid position and placed in the grid, ready to act
  /// before the item's start-up and the effect totals exist: its handle is linked, its use
  /// limits are full, and each base effect stands as one effect total of the effect's own amount.
  Item2* PlaceItem(const engine::Template& source, engine::Vec2 at) {
    engine::GameObject* g = engine::Instantiate(source, engine::Vec3{at.x, at.y, 0});
    Item2* item = g ? g->GetComponent<Item2>() : nullptr;
    ItemMovement* handle = g ? g->GetComponent<ItemMovement>() : nullptr;
    if (!item || !handle) {
      ADD_FAILURE() << "the template makes no item with its placed-item handle";
      return nullptr;
    }
    item->itemMovement = handle;
    handle->myItem = item;
    handle->inGrid = true;
    if (auto* box = g->GetComponent<engine::BoxCollider2D>()) handle->size = box->size();
    for (const auto& limit : item->usesLimits)
      if (limit) limit->currentValue = limit->value;
    for (const auto& base : item->combatEffects) {
      if (!base || !base->effect) continue;
      auto total = std::make_shared<Item2::EffectTotal>();
      total->trigger = base->trigger;
      total->effect = base->effect->Clone();
      total->multiplier = 1;
      item->effectTotals.push_back(std::move(total));
    }
    return item;
  }

  /// An item with its placed-item handle at a grid position (a 1 x 1 cell unless `size` says
  /// otherwise), carrying one self-triggered effect total per kind in `reactsTo`.
  Item2* AddItem(const std::string& name, engine::Vec2 at, std::vector<ActionTrigger> reactsTo = {},
                 std::vector<ItemType> types = {ItemType::Weapon}, bool inGrid = true,
                 engine::Vec2 size = {1, 1}) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* item = g->AddComponent<Item2>();
    auto* handle = g->AddComponent<ItemMovement>();
    item->itemMovement = handle;
    item->itemType = std::move(types);
    handle->myItem = item;
    handle->inGrid = inGrid;
    handle->size = size;
    for (ActionTrigger kind : reactsTo)
      GiveReaction(item, MakeTotal(MakeTrigger(kind, {Area::self}, {ItemType::Any})));
    return item;
  }

  /// Backpack cells, one per whole position from (0, 0) to (width - 1, height - 1).
  void AddGrid(int width, int height) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        engine::GameObject* g = engine::GameObject::Create("Cell");
        g->SetTag("GridSquare");
        g->transform()->SetPosition({static_cast<float>(x), static_cast<float>(y), 0});
        g->AddComponent<engine::BoxCollider2D>();
        g->AddComponent<game::GridSquare>();
      }
  }

  /// Gives an item made by AddItem its collider, so that area searches find it.
  static Item2* Collide(Item2* item) {
    item->gameObject()->SetTag("Item");
    item->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize(
        {item->itemMovement->size.x, item->itemMovement->size.y});
    return item;
  }

  /// A combatant's status with a badge row, following `figure`.
  Status* AddStatus(engine::GameObject* figure, int health) {
    engine::GameObject* bar = engine::GameObject::Create(figure->name() + "Status");
    auto* status = bar->AddComponent<Status>();
    status->parent = figure;
    status->statusEffects = engine::GameObject::Create("Badges", bar->transform());
    status->statusEffectPrefab = badge;
    status->health = health;
    status->maxHealth = health;
    return status;
  }

  /// The player with its status.
  Status* AddPlayer(int health) {
    engine::GameObject* g = engine::GameObject::Create("Player");
    auto* p = g->AddComponent<game::Player>();
    p->stats = AddStatus(g, health);
    return p->stats.Get();
  }

  /// An enemy at horizontal position x whose one intention is `attacks` of power `power` each.
  Enemy* AddEnemy(const std::string& name, float x, int health,
                  std::vector<Enemy::Attack::Type> attacks = {Enemy::Attack::Type::pass},
                  int power = 0) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->SetPosition({x, 0, 0});
    auto* enemy = g->AddComponent<Enemy>();
    enemy->health = health;
    enemy->stats = AddStatus(g, health);
    auto intention = std::make_shared<Enemy::PossibleAttack>();
    for (auto type : attacks) {
      auto attack = std::make_shared<Enemy::Attack>();
      attack->type = type;
      attack->powerRange = {static_cast<float>(power), static_cast<float>(power)};
      intention->attacks.push_back(attack);
    }
    enemy->possibleAttacks.push_back(intention);
    return enemy;
  }

  /// Steps frame by frame until `done` holds, for at most `seconds`; returns whether it held.
  bool StepUntil(const std::function<bool()>& done, float seconds = 10) {
    for (float t = 0; t < seconds; t += 0.02f) {
      if (done()) return true;
      engine.Step(1);
    }
    return done();
  }

  std::vector<ActionTrigger> Queued() const {
    std::vector<ActionTrigger> out;
    for (const auto& c : flow->queuedConsiderations) out.push_back(c.trigger);
    return out;
  }

 private:
  // The director, the recording combat flow and the badge template of every battle.
  void Populate() {
    engine::Log::SetQuiet(true);
    director = engine::GameObject::Create("Director")->AddComponent<game::GameManager>();
    flow = engine::GameObject::Create("Flow")->AddComponent<RecordingFlow>();
    std::vector<std::string> errors;
    badge = engine::Template::Create(
        "test/Badge.json",
        {{"name", "Badge"}, {"components", {{{"type", "StatusEffect"}}, {{"type", "Label"}}}}},
        errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
  }
};

}  // namespace combat_test
