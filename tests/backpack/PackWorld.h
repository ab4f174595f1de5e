// A small backpack scene for drag and slide tests: a 3 x 3 grid, a camera, a run director and
// a combat flow, with pointer input played from a script as `--script` plays it.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backpack/GridParent.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "backpack/ItemMovementManager.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Store.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "items/Item2.h"
#include "run/GameManager.h"
#include "tests/support/PopUpLog.h"

namespace pack_world {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::GridSquare;
using game::Item2;
using game::ItemMovement;
using Phase = game::GameManager::InventoryPhase;
using Trigger = Item2::Trigger::ActionTrigger;
using Mark = Item2::ItemStatusEffect::Type;
using Triggers = std::vector<Trigger>;

/// A 3 x 3 backpack at world (0..2, 0..2) seen by a camera of 192 reference pixels per unit with
/// the world origin at the middle of the screen; the floor row for thrown-out items starts at
/// (-3, 3). Pointer input comes from a script, as `--script` plays it.
class PackWorld : public ::testing::Test {
 public:
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  GameObject* gridParent = nullptr;
  GameObject* itemParent = nullptr;
  GameObject* canvas = nullptr;
  game::GameManager* director = nullptr;
  game::GameFlowManager* flow = nullptr;
  std::vector<GridSquare*> cells;

  void SetUp() override {
    engine::Log::StartCapture();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 5;
    canvas = GameObject::Create("Canvas");
    canvas->SetTag("UI Canvas");
    gridParent = GameObject::Create("Grid");
    gridParent->SetTag("GridParent");
    gridParent->AddComponent<game::GridParent>();
    itemParent = GameObject::Create("Items");
    itemParent->SetTag("ItemParent");
    director = GameObject::Create("Director")->AddComponent<game::GameManager>();
    GameObject* upperLeft = GameObject::Create("UpperLeft");
    upperLeft->transform()->SetPosition({-7, 7, 0});
    director->upperLeft = upperLeft->transform();
    director->inventoryTransform = gridParent->transform();
    director->inventoryPhase = Phase::open;
    flow = GameObject::Create("Flow")->AddComponent<game::GameFlowManager>();
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) cells.push_back(Cell(x, y));
    engine->Step(1);  // the director's first frame opens the backpack; tests set phases after it
  }
  void TearDown() override { engine::Log::StopCapture(); }
  /// A fresh engine and scene, for tables whose rows each need their own backpack, or for a
  /// scene drawn by another back end.
  void Rebuild(engine::EngineOptions options = {}) {
    TearDown();
    engine.reset();
    engine = std::make_unique<engine::Engine>(std::move(options));
    cells.clear();
    SetUp();
  }

  GridSquare* Cell(int x, int y) {
    GameObject* g = GameObject::Create("Cell", gridParent->transform());
    g->SetTag("GridSquare");
    g->transform()->SetLocalPosition({float(x), float(y), 0});
    g->AddComponent<engine::BoxCollider2D>();
    g->AddComponent<engine::SpriteRenderer>();
    return g->AddComponent<GridSquare>();
  }
  GridSquare* CellAt(int x, int y) { return cells[static_cast<size_t>(y * 3 + x)]; }
  bool Open(int x, int y) {
    return CellAt(x, y)->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled();
  }

  /// An item of `width` x 1 cells with its preview copy, placed in the grid when `inGrid`.
  ItemMovement* MakeItem(const std::string& name, Vec2 at, int width = 1, bool inGrid = false) {
    GameObject* g = GameObject::Create(name, itemParent->transform());
    g->SetTag("Item");
    g->transform()->SetPosition({at.x, at.y, 0});
    g->AddComponent<engine::SpriteRenderer>();
    auto* item = g->AddComponent<Item2>();
    item->itemType = {Item2::ItemType::Weapon};
    auto* move = g->AddComponent<ItemMovement>();
    item->itemMovement = move;
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize({float(width), 1});
    move->boxCollider2Ds.emplace_back(box);
    move->size = {float(width), 1};
    GameObject* preview = GameObject::Create("MousePreview", g->transform());
    preview->AddComponent<engine::SpriteRenderer>();
    preview->SetActive(false);
    move->mousePreview = preview->transform();
    if (inGrid) move->AddToGrid();
    return move;
  }
  static void Mark(ItemMovement* m, Item2::ItemStatusEffect::Type type) {
    auto mark = std::make_shared<Item2::ItemStatusEffect>();
    mark->type = type;
    mark->num = 1;
    mark->length = Item2::ItemStatusEffect::Length::permanent;
    m->gameObject()->GetComponent<Item2>()->activeItemStatusEffects.push_back(mark);
  }
  static void MakeCurse(ItemMovement* m) {
    m->gameObject()->GetComponent<Item2>()->itemType = {Item2::ItemType::Curse};
  }

  static Vec2 Screen(Vec2 world) { return {540 + world.x * 192, 960 + world.y * 192}; }

  /// Presses at `from`, drags to `to` and releases there; `whileHeld` runs once the ghost rests
  /// at `to`. Triggers raised after the pick-up wait in the combat flow's queue, so the test can
  /// read them; the pick-up's own onRemove has run by then.
  void Drag(Vec2 from, Vec2 to, const std::function<void()>& whileHeld = {}) {
    const Vec2 a = Screen(from), b = Screen(to), mid = (a + b) / 2 + Vec2{0, 15};
    const std::string script = "down " + Num(a) + "\nmove " + Num(mid) + "\nmove " + Num(b) +
                               "\nwait 4\nup " + Num(b) + "\n";
    std::string error;
    auto parsed = engine::ScriptedInput::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    engine->GetSystem<engine::InputSystem>()->SetScript(std::move(parsed));
    flow->isCheckingEffects = false;
    bool held = false;
    // Long enough for a throw-out's glide and retry, short enough to read the pop-ups.
    for (int frame = 0; frame < 40; ++frame) {
      engine->Step(1);
      if (!held && director->draggingItem) {
        held = true;
        flow->isCheckingEffects = true;
        flow->queuedConsiderations.clear();
      }
      if (frame == 5 && whileHeld) whileHeld();
    }
  }
  static std::string Num(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

  /// A gold pile template as the run director's `goldPrefab` wants it (its stack starts at 0).
  static std::shared_ptr<engine::Template> GoldTemplate() {
    std::vector<std::string> errors;
    auto gold =
        engine::Template::Create("templates/test/Gold.json",
                                 {{"name", "Gold"},
                                  {"components",
                                   {{{"type", "SpriteRenderer"}},
                                    {{"type", "BoxCollider2D"}},
                                    {{"type", "Item2"}, {"fields", {{"itemType", {"Gold"}}}}},
                                    {{"type", "StackableItem"}, {"fields", {{"amount", 0}}}},
                                    {{"type", "ItemMovement"}}}}},
                                 errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return gold;
  }

  /// Item triggers raised since the pick-up, without the constant re-evaluations.
  Triggers Queued() const {
    Triggers out;
    for (const auto& c : flow->queuedConsiderations)
      if (c.trigger == Trigger::onAdd || c.trigger == Trigger::onRemove ||
          c.trigger == Trigger::onMoveFinish)
        out.push_back(c.trigger);
    return out;
  }
  std::vector<std::string> PopUps() const { return poptest::PopUpsLogged(); }
  static Vec2 At(const ItemMovement* m) {
    const Vec3 p = m->transform()->position();
    return {p.x, p.y};
  }
  /// Where an item rests: an offer waiting at its home spot bobs up to 0.125 above it, and reads
  /// as standing on the spot while it does; anything else reads as At.
  static Vec2 RestingAt(const ItemMovement* m) {
    const Vec2 at = At(m);
    if (m->inGrid || !m->returnsToOutOfInventoryPosition || m->isTransiting || m->isDragging)
      return at;
    const engine::Transform* parent = m->transform()->parent();
    const Vec3 home =
        parent ? parent->TransformPoint(m->outOfInventoryPosition) : m->outOfInventoryPosition;
    const bool bobbing = at.x == home.x && at.y >= home.y - 1e-4f && at.y <= home.y + 0.1251f;
    return bobbing ? Vec2{home.x, home.y} : at;
  }
};

}  // namespace pack_world
