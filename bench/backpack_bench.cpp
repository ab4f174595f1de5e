// Costs of the area searches around items: every area kind, in each distance mode where the mode
// changes the search, run from each of the 60 items that fill a 9 x 7 backpack; and one frame of
// dragging an item over that full backpack.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backpack/GridParent.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "progression/Player.h"
#include "run/GameManager.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using game::GridSquare;
using game::Item2;
using Area = Item2::Area;
using Dist = Item2::AreaDistance;

constexpr int kColumns = 9;
constexpr int kRows = 7;
constexpr int kItems = 60;
constexpr int kAreaKinds = static_cast<int>(Area::diagonalLine) + 1;

/// A full backpack: 9 x 7 cells, three two-cell items (one of them turned upright) and 57
/// one-cell items on every other cell, every fifth of those turned so the rotation-relative kinds
/// face all four ways. Items are set in the grid the way the area tests do, without a combat flow.
struct Backpack {
  engine::Engine engine;
  std::vector<Item2*> items;
  bool covered[kColumns][kRows] = {};

  Backpack() {
    engine::Log::SetQuiet(true);  // no sound service in a headless scene
    GameObject* parent = GameObject::Create("Grid");
    parent->SetTag("GridParent");
    parent->AddComponent<game::GridParent>();
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        GameObject* g = GameObject::Create("Cell", parent->transform());
        g->SetTag("GridSquare");
        g->transform()->SetLocalPosition({float(x), float(y), 0});
        g->AddComponent<engine::BoxCollider2D>();
        g->AddComponent<GridSquare>();
      }
    AddItem({0, 6}, true, 0);
    AddItem({4, 3}, true, 0);
    AddItem({8, 0}, true, 90);  // covers (8, 0) and (8, 1)
    int singles = 0;
    for (int y = kRows - 1; y >= 0; --y)
      for (int x = 0; x < kColumns; ++x)
        if (!covered[x][y]) {
          const int k = singles++;
          AddItem({float(x), float(y)}, false, k % 5 == 4 ? 90.0f * (1 + k / 5 % 3) : 0);
        }
  }
  ~Backpack() { engine::Log::SetQuiet(false); }

  /// An item whose first cell is `cell`; a wide one also covers the next cell to its right, or
  /// above it when turned a quarter.
  void AddItem(Vec2 cell, bool wide, float turn) {
    const bool upright = wide && turn == 90;
    Vec2 centre = cell;
    if (wide) (upright ? centre.y : centre.x) += 0.5f;
    GameObject* g = GameObject::Create("Item" + std::to_string(items.size()));
    g->SetTag("Item");
    g->transform()->SetPosition({centre.x, centre.y, 0});
    g->transform()->SetRotation(turn);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    auto* item = g->AddComponent<Item2>();
    auto* move = g->AddComponent<game::ItemMovement>();
    item->itemMovement = move;
    move->inGrid = true;
    move->size = wide ? Vec2{2, 1} : Vec2{1, 1};
    box->SetSize(move->size);
    move->boxCollider2Ds.emplace_back(box);
    covered[int(cell.x)][int(cell.y)] = true;
    if (wide) covered[int(cell.x) + !upright][int(cell.y) + upright] = true;
    items.push_back(item);
  }

  /// Why the scene is not the full backpack the figures claim, or empty when it is.
  std::string Fault() {
    if (items.size() != kItems) return "expected 60 items";
    size_t cells = 0;
    for (Item2* item : items) cells += item->FindGridSpaces().size();
    if (cells != kColumns * kRows) return "items cover " + std::to_string(cells) + " cells";
    std::vector<Ref<Item2>> found;
    std::vector<Ref<GridSquare>> grids;
    items.front()->FindItemsAndGridsinArea(found, grids, {Area::board}, Dist::all);
    if (found.size() != kItems - 1) return "the board search finds the wrong items";
    return {};
  }
};

/// Searches `areas` from every item; returns the items and cells found, so the work is kept.
size_t SearchFromEveryItem(Backpack& b, const std::vector<Area>& areas, Dist distance) {
  size_t found = 0;
  std::vector<Ref<Item2>> items;
  std::vector<Ref<GridSquare>> grids;
  for (Item2* from : b.items) {
    items.clear();
    grids.clear();
    from->FindItemsAndGridsinArea(items, grids, areas, distance);
    found += items.size() + grids.size();
  }
  return found;
}

/// One area kind (first argument) in one distance mode (second) from each item.
void BM_AreaKind(benchmark::State& state) {
  Backpack b;
  if (std::string fault = b.Fault(); !fault.empty()) return state.SkipWithError(fault.c_str());
  const std::vector<Area> areas{static_cast<Area>(state.range(0))};
  const Dist distance = static_cast<Dist>(state.range(1));
  size_t found = 0;
  for (auto _ : state) {
    found = SearchFromEveryItem(b, areas, distance);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
  state.counters["found"] = double(found);
}

/// The distance mode only shapes the line searches; the other kinds are run in `all` alone.
void AreaKinds(benchmark::internal::Benchmark* b) {
  b->ArgNames({"area", "distance"});
  for (int area = 0; area < kAreaKinds; ++area) {
    switch (static_cast<Area>(area)) {
      case Area::top:
      case Area::bottom:
      case Area::column:
      case Area::left:
      case Area::right:
      case Area::row:
      case Area::rowThenColumn:
      case Area::columnThenRow:
      case Area::rightRotational:
      case Area::bottomRotation:
      case Area::leftRotational:
      case Area::topRotational:
        for (Dist d : {Dist::all, Dist::closest, Dist::adjacent}) b->Args({area, int64_t(d)});
        break;
      default:
        b->Args({area, int64_t(Dist::all)});
    }
  }
}
BENCHMARK(BM_AreaKind)->Apply(AreaKinds);

/// One pass of every area kind, each searched on its own, from each item in one distance mode.
void BM_AllKinds(benchmark::State& state) {
  Backpack b;
  if (std::string fault = b.Fault(); !fault.empty()) return state.SkipWithError(fault.c_str());
  const Dist distance = static_cast<Dist>(state.range(0));
  size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (int area = 0; area < kAreaKinds; ++area)
      found += SearchFromEveryItem(b, {static_cast<Area>(area)}, distance);
    benchmark::DoNotOptimize(found);
  }
  // One processed item is one item searched in one kind.
  state.SetItemsProcessed(state.iterations() * kItems * kAreaKinds);
  state.counters["found"] = double(found);
}
BENCHMARK(BM_AllKinds)
    ->ArgName("distance")
    ->Arg(int64_t(Dist::all))
    ->Arg(int64_t(Dist::closest))
    ->Arg(int64_t(Dist::adjacent));

/// The full backpack with a camera (96 reference pixels per unit, centred on the grid), a run
/// director with the backpack open and a combat flow; one of the one-cell items is picked up by
/// a press and a drag past the threshold, and is held over the others.
struct DragScene : Backpack {
  game::ItemMovement* dragged = nullptr;
  /// The full backpack's fault, read before the pick-up takes one item out.
  std::string fault = Fault();

  DragScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({4, 3, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 10;
    auto* director = GameObject::Create("Director")->AddComponent<game::GameManager>();
    director->inventoryPhase = game::GameManager::InventoryPhase::open;
    GameObject* upperLeft = GameObject::Create("UpperLeft");
    upperLeft->transform()->SetPosition({-10, 12, 0});
    director->upperLeft = upperLeft->transform();
    GameObject::Create("Flow")->AddComponent<game::GameFlowManager>();
    // The cells look their player up until there is one, as in the game scene.
    GameObject::Create("Player")->AddComponent<game::Player>();
    // A one-cell item in the middle row, with the renderer and preview copy a drag shows.
    Item2* picked = items[40];
    picked->gameObject()->AddComponent<engine::SpriteRenderer>();
    GameObject* preview = GameObject::Create("MousePreview", picked->transform());
    preview->AddComponent<engine::SpriteRenderer>();
    preview->SetActive(false);
    dragged = picked->gameObject()->GetComponent<game::ItemMovement>();
    dragged->mousePreview = preview->transform();
    engine.Step(1);
    const engine::Vec3 at = picked->transform()->position();
    Pointer(engine::PointerEvent::Type::Down, {at.x, at.y});
    engine.Step(1);
    Pointer(engine::PointerEvent::Type::Move, {at.x + 0.4f, at.y});
    engine.Step(1);
  }
  static Vec2 Screen(Vec2 world) { return {540 + (world.x - 4) * 96, 960 + (world.y - 3) * 96}; }
  static void Pointer(engine::PointerEvent::Type type, Vec2 world) {
    engine::PlatformEvents::PushPointer({type, Screen(world), -1});
  }
};

/// One frame of a drag: the pointer moves to the next cell, the ghost snaps there and is tested
/// against the full backpack, and the preview copy follows the pointer.
void BM_DragFrame(benchmark::State& state) {
  DragScene scene;
  if (!scene.fault.empty()) return state.SkipWithError(scene.fault.c_str());
  if (!scene.dragged->isDragging) return state.SkipWithError("the press did not pick the item up");
  int step = 0;
  for (auto _ : state) {
    // Back and forth over the filled cells of the middle rows.
    const Vec2 to{float(1 + step % 7), float(2 + step / 7 % 3)};
    ++step;
    DragScene::Pointer(engine::PointerEvent::Type::Move, to);
    scene.engine.Step(1);
  }
  if (!scene.dragged->isDragging) state.SkipWithError("the drag ended during the run");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
