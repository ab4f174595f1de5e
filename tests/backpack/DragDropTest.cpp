// Drag and drop through the engine's pointer input: a scripted press, a drag past the threshold
// and a release over a 3 x 3 backpack, with the outcome of every kind of drop.
#include <gtest/gtest.h>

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
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "items/Item2.h"
#include "run/GameManager.h"

namespace {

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
class DragDrop : public ::testing::Test {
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
  }
  void TearDown() override { engine::Log::StopCapture(); }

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
  static void MakeCurse(ItemMovement* m) { m->gameObject()->GetComponent<Item2>()->itemType = {Item2::ItemType::Curse}; }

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

  /// Item triggers raised since the pick-up, without the constant re-evaluations.
  Triggers Queued() const {
    Triggers out;
    for (const auto& c : flow->queuedConsiderations)
      if (c.trigger == Trigger::onAdd || c.trigger == Trigger::onRemove ||
          c.trigger == Trigger::onMoveFinish)
        out.push_back(c.trigger);
    return out;
  }
  std::vector<std::string> PopUps() const {
    std::vector<std::string> out;
    for (engine::Transform* t : canvas->transform()->children())
      if (auto* label = t->gameObject()->GetComponent<engine::Label>()) out.push_back(label->text);
    return out;
  }
  static Vec2 At(const ItemMovement* m) {
    const Vec3 p = m->transform()->position();
    return {p.x, p.y};
  }
};

// Each row: what lies in the grid, the drag, and where every item ends.
TEST_F(DragDrop, DropOutcomes) {
  struct Row {
    const char* name;
    std::function<void(DragDrop&)> arrange;  // makes "dragged" and maybe "other"
    Vec2 to;
    Vec2 draggedEnds;
    bool draggedInGrid;
    Vec2 otherEnds;
    bool otherInGrid;
    std::vector<std::string> popUps;
    Triggers triggers;
  };
  const Vec2 kFloor{-3, 3}, kHome{-2, -1};
  auto loose = [](DragDrop& t) { t.MakeItem("dragged", {-2, -1}); };
  auto fromGrid = [](DragDrop& t) { t.MakeItem("dragged", {0, 0}, 1, true); };
  auto offer = [&](DragDrop& t) {
    ItemMovement* m = t.MakeItem("dragged", kHome);
    m->returnsToOutOfInventoryPosition = true;
    m->outOfInventoryPosition = {kHome.x, kHome.y, 0};
    t.director->numOfItemsAllowedToTake = 1;
  };
  auto withOther = [](std::function<void(DragDrop&)> first, std::function<void(ItemMovement*)> tweak) {
    return [first, tweak](DragDrop& t) {
      first(t);
      ItemMovement* other = t.MakeItem("other", {1, 0}, 1, true);
      if (tweak) tweak(other);
    };
  };
  // A two-cell item dropped with one half on the runic corner cell (2, 2), or a one-cell item on
  // that cell alone.
  auto halfRunic = [](DragDrop& t) {
    t.MakeItem("dragged", {-2.5f, -1}, 2);
    t.CellAt(2, 2)->isRunic = true;
  };
  auto allRunic = [](DragDrop& t) {
    t.MakeItem("dragged", {-2, -1});
    t.CellAt(2, 2)->isRunic = true;
  };
  auto enabler = [](ItemMovement* m) { Mark(m, Mark::allowsItemsInIllusorySpaces); };
  const Row rows[] = {
      {"clean fit", loose, {1, 1}, {1, 1}, true, {}, false, {}, {Trigger::onAdd}},
      {"half off the grid", withOther([](DragDrop& t) { t.MakeItem("dragged", {0.5f, 2}, 2, true); }, {}),
       {2.5f, 1}, kFloor, false, {1, 0}, true, {}, {}},
      {"half off the grid goes home", [&](DragDrop& t) {
         ItemMovement* m = t.MakeItem("dragged", {-1.5f, -1}, 2);
         m->returnsToOutOfInventoryPosition = true;
         m->outOfInventoryPosition = {-1.5f, -1, 0};
         t.director->numOfItemsAllowedToTake = 1;
       },
       {2.5f, 1}, {-1.5f, -1}, false, {}, false, {}, {}},
      {"swap from the grid", withOther(fromGrid, {}), {1, 0}, {1, 0}, true, {0, 0}, true, {},
       {Trigger::onRemove, Trigger::onAdd, Trigger::onAdd}},
      {"swap from an offer", withOther(offer, {}), {1, 0}, {1, 0}, true, kFloor, false, {},
       {Trigger::onRemove, Trigger::onAdd}},
      {"over a curse", withOther(loose, MakeCurse), {1, 0}, kFloor, false, {1, 0}, true, {"gm33"},
       {}},
      {"over a locked item", withOther(loose, [](ItemMovement* m) { Mark(m, Mark::locked); }),
       {1, 0}, kFloor, false, {1, 0}, true, {"gm32"}, {}},
      {"a runic cell without the enabler", halfRunic, {1.5f, 2}, kFloor, false, {}, false,
       {"gmillusory"}, {}},
      {"a runic cell with the enabler", withOther(halfRunic, enabler), {1.5f, 2}, {1.5f, 2}, true,
       {1, 0}, true, {}, {Trigger::onAdd}},
      {"only runic cells, even with the enabler", withOther(allRunic, enabler), {2, 2}, kFloor,
       false, {1, 0}, true, {"gmillusory"}, {}},
      {"sale to a store keeper refused", [](DragDrop& t) {
         t.MakeItem("dragged", {-2, -1})->gameObject()->GetComponent<Item2>()->isOwned = true;
         GameObject* keeper = GameObject::Create("Keeper");
         keeper->transform()->SetPosition({-1, -2, 0});
         keeper->AddComponent<engine::BoxCollider2D>();
         keeper->AddComponent<game::Store>();
       },
       {-1, -2}, {-1, -2}, false, {}, false, {}, {}},
      {"loose item dropped low goes to the floor row", loose, {1, -3}, kFloor, false, {}, false,
       {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    cells.clear();
    SetUp();
    r.arrange(*this);
    auto* dragged = engine::World::Find("dragged")->GetComponent<ItemMovement>();
    GameObject* otherObject = engine::World::Find("other");
    Drag(At(dragged), r.to);
    EXPECT_EQ(At(dragged), r.draggedEnds);
    EXPECT_EQ(dragged->inGrid, r.draggedInGrid);
    EXPECT_FALSE(dragged->isDragging);
    if (otherObject) {
      auto* other = otherObject->GetComponent<ItemMovement>();
      EXPECT_EQ(At(other), r.otherEnds);
      EXPECT_EQ(other->inGrid, r.otherInGrid);
    }
    EXPECT_EQ(PopUps(), r.popUps);
    EXPECT_EQ(Queued(), r.triggers);
    EXPECT_EQ(director->draggingItem, nullptr);
  }
}

}  // namespace
