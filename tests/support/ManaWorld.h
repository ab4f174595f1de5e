// A small backpack for the mana tests: a grid of cells, placed items and mana stones under one
// item parent, and a combat flow whose mana-flow template carries a ManaFlow.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "combat/ManaFlow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/Item2.h"
#include "items/ManaStone.h"
#include "run/Singleton.h"
#include "tests/support/InlineTemplate.h"

namespace mana_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::GameFlowManager;
using game::Item2;
using game::ManaFlow;
using game::ManaStone;
using ItemType = Item2::ItemType;

using testing_support::MakeTemplate;

/// Exact equality of two points.
inline bool Same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

class ManaWorld {
 public:
  engine::Engine engine;
  GameFlowManager* flow = nullptr;
  game::Singleton* settings = nullptr;
  /// The parent of every item and stone.
  GameObject* items = nullptr;

  /// Cells at (0..5, 0..2).
  ManaWorld() {
    engine::Log::SetQuiet(true);
    settings = GameObject::Create("Settings")->AddComponent<game::Singleton>();
    flow = GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->manaFlowPrefab = MakeTemplate(
        "test/ManaFlow.json", {{"name", "ManaFlow"}, {"components", {{{"type", "ManaFlow"}}}}});
    items = GameObject::Create("Items");
    items->transform()->SetPosition({0, 0, 5});
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 6; ++x) {
        GameObject* cell = GameObject::Create("Cell");
        cell->SetTag("GridSquare");
        cell->transform()->SetPosition({float(x), float(y), 0});
        cell->AddComponent<engine::BoxCollider2D>();
        cell->AddComponent<game::GridSquare>();
      }
  }
  ~ManaWorld() { engine::Log::SetQuiet(false); }

  /// An item centred on `at` covering `size` cells (one by default), in the grid unless `inGrid`
  /// is false.
  Item2* AddItem(const std::string& name, Vec2 at, std::vector<ItemType> types = {ItemType::Weapon},
                 bool inGrid = true, Vec2 size = {1, 1}) {
    GameObject* g = GameObject::Create(name, items->transform());
    g->SetTag("Item");
    g->transform()->SetPosition({at.x, at.y, 5});
    g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    auto* item = g->AddComponent<Item2>();
    auto* handle = g->AddComponent<game::ItemMovement>();
    item->itemMovement = handle;
    item->itemType = std::move(types);
    handle->myItem = item;
    handle->size = size;
    handle->inGrid = inGrid;
    return item;
  }

  /// A mana stone holding `power` of `maxPower`. Its first frame fills it, so tests that step
  /// read the mana before stepping.
  ManaStone* AddStone(const std::string& name, Vec2 at, int power, int maxPower = 3,
                      bool inGrid = true, Vec2 size = {1, 1}) {
    Item2* item = AddItem(name, at, {ItemType::ManaStone}, inGrid, size);
    auto* stone = item->gameObject()->AddComponent<ManaStone>();
    stone->maxPower = maxPower;
    stone->currentPower = power;
    return stone;
  }

  static std::vector<ManaFlow*> Visuals() { return engine::World::FindObjectsOfType<ManaFlow>(); }

  static Vec3 At(const engine::Component* c) { return c->transform()->position(); }

  /// Steps frame by frame until `done` holds, for at most `seconds`.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) {
      if (done()) return true;
      engine.Step(1);
    }
    return done();
  }
};

}  // namespace mana_test
