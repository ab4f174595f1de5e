// Backpack cells and item placement: the cell queries and colour rule, snapping, the drag clamp,
// the fit test over free, covered and missing cells, and the add-remove round trip.
#include <gtest/gtest.h>

#include <memory>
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
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "progression/Player.h"
#include "run/GameManager.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using game::GridSquare;
using game::Item2;
using game::ItemMovement;
using Trigger = Item2::Trigger::ActionTrigger;
using Objects = std::vector<GameObject*>;

/// A backpack scene: a grid parent and an item parent at the origin, a run director, and a
/// combat flow held in the middle of a resolution so every event it is given waits in its queue.
class Backpack : public ::testing::Test {
 protected:
  engine::Engine engine;
  GameObject* gridParent = nullptr;
  GameObject* itemParent = nullptr;
  game::GameManager* director = nullptr;
  game::GameFlowManager* flow = nullptr;

  void SetUp() override {
    engine::Log::StartCapture();  // the scene has no sound service; keep its warnings quiet
    gridParent = GameObject::Create("Grid");
    gridParent->SetTag("GridParent");
    gridParent->AddComponent<game::GridParent>();
    itemParent = GameObject::Create("Items");
    itemParent->SetTag("ItemParent");
    director = GameObject::Create("Director")->AddComponent<game::GameManager>();
    flow = GameObject::Create("Flow")->AddComponent<game::GameFlowManager>();
    // Set by hand and left up, so the triggers that AddToGrid and RemoveFromGrid raise stay in
    // queuedConsiderations, where a test can read them back in order.
    flow->isCheckingEffects = true;
  }
  void TearDown() override { engine::Log::StopCapture(); }

  // The parent stays at the origin, so the local x and y given here are also the cell's world
  // coordinates. The SpriteRenderer is part of the cell's state: AddToGrid turns it off on the
  // cells under an item, RemoveFromGrid turns it on again, and Open and GetAllOpenSquares go by
  // it.
  GridSquare* Cell(float x, float y, bool runic = false) {
    GameObject* g = GameObject::Create("Cell", gridParent->transform());
    g->SetTag("GridSquare");
    g->transform()->SetLocalPosition({x, y, 0});
    g->AddComponent<engine::BoxCollider2D>();
    g->AddComponent<engine::SpriteRenderer>();
    auto* cell = g->AddComponent<GridSquare>();
    cell->isRunic = runic;
    return cell;
  }

  bool Open(GridSquare* cell) {
    return cell->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled();
  }

  /// An item whose shape is one box collider per entry of `boxes` (offset, size).
  ItemMovement* MakeItem(Vec2 at, std::vector<std::pair<Vec2, Vec2>> boxes, Vec2 size) {
    GameObject* g = GameObject::Create("Item", itemParent->transform());
    g->SetTag("Item");
    g->transform()->SetPosition({at.x, at.y, 0});
    g->AddComponent<engine::SpriteRenderer>();
    auto* item = g->AddComponent<Item2>();
    auto* move = g->AddComponent<ItemMovement>();
    item->itemMovement = move;
    for (auto [offset, extent] : boxes) {
      auto* c = g->AddComponent<engine::BoxCollider2D>();
      c->SetOffset(offset);
      c->SetSize(extent);
      move->boxCollider2Ds.emplace_back(c);
    }
    move->size = size;
    return move;
  }
  // Both shapes are centred on the pivot. A one-cell item covers a cell when its pivot is on it,
  // while a two-cell item needs its pivot halfway between two: at (0.5, 0) it covers (0, 0) and
  // (1, 0). Neither is in the grid until AddToGrid is called.
  ItemMovement* OneCell(Vec2 at) { return MakeItem(at, {{{0, 0}, {1, 1}}}, {1, 1}); }
  ItemMovement* TwoCells(Vec2 at) { return MakeItem(at, {{{0, 0}, {2, 1}}}, {2, 1}); }

  std::vector<Trigger> Queued() {
    std::vector<Trigger> out;
    for (const auto& c : flow->queuedConsiderations) out.push_back(c.trigger);
    return out;
  }
};

// ---- Cells ----

TEST_F(Backpack, CellQueriesFindExactPositionsAndOpenCells) {
  GridSquare* exact = Cell(3, -1);
  // Only 0.001 above the first cell. The lookup for (3, -1) must still give the exact one, and (3,
  // 0) must give null rather than the nearest cell.
  GridSquare* near = Cell(3, -0.999f);
  EXPECT_EQ(GridSquare::GetGridSquare(3, -1), exact);
  EXPECT_EQ(GridSquare::GetGridSquare(3, 0), nullptr);
  near->gameObject()->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  EXPECT_EQ(GridSquare::GetAllOpenSquares(), std::vector<GridSquare*>{exact});
}

TEST_F(Backpack, RunicCountsCellsOnlyAndRepeats) {
  GridSquare* runic = Cell(0, 0, true);
  GridSquare* plain = Cell(1, 0);
  GameObject* item = OneCell({5, 5})->gameObject();
  GameObject* r = runic->gameObject();
  EXPECT_EQ(GridSquare::IsRunicSquareInList({}), 0);
  EXPECT_EQ(GridSquare::IsRunicSquareInList({item}), 0);
  // Counts list entries, not distinct cells: r counts at both of its places, the plain cell is not
  // runic and the item has no GridSquare, which gives 2.
  EXPECT_EQ(GridSquare::IsRunicSquareInList({r, plain->gameObject(), item, r}), 2);
}

TEST_F(Backpack, ColourFollowsTheCarvingCharacterOnly) {
  auto* player = GameObject::Create("Player")->AddComponent<game::Player>();
  struct Row {
    game::CharacterName who;
    bool runic;
    engine::Color expected;
  };
  // Serves both as the colour each renderer starts with and as the expected one in the Satchel and
  // Purse rows; only the Tote rows end in another colour.
  const engine::Color dimmed{0.4f, 0.4f, 0.4f, 0.5f};
  const Row rows[] = {
      {game::CharacterName::Tote, true, {0.46f, 1, 0.71f, 0.5f}},
      {game::CharacterName::Tote, false, {1, 1, 1, 0.5f}},
      {game::CharacterName::Satchel, true, dimmed},
      {game::CharacterName::Purse, false, dimmed},
  };
  for (const Row& r : rows) {
    player->characterName = r.who;
    GridSquare* cell = Cell(0, 0, r.runic);
    auto* renderer = cell->gameObject()->GetComponent<engine::SpriteRenderer>();
    renderer->color = dimmed;
    cell->SetColor();
    EXPECT_EQ(renderer->color, r.expected) << static_cast<int>(r.who) << " runic " << r.runic;
  }
}

// ---- Shape, snapping and clamp ----

TEST_F(Backpack, SpacesNeededRoundsAreaOrSides) {
  ItemMovement* ell = MakeItem({0, 0}, {{{0, 0}, {2, 1}}, {{0.5f, 1}, {1, 1}}}, {2, 2});
  EXPECT_EQ(ell->GetSpacesNeeded(), 3);
  ItemMovement* odd = MakeItem({0, 0}, {{{0, 0}, {1.5f, 1.5f}}}, {2, 2});
  EXPECT_EQ(odd->GetSpacesNeeded(), 2);  // 2.25 rounds to 2
  // The static form goes by size, 2 x 2 = 4, and not by the box, whose area gave 2 for the same
  // item.
  EXPECT_EQ(ItemMovement::GetSpacesNeededStatic(odd->gameObject()), 4);
}

TEST_F(Backpack, RoundPositionSnapsAngleAndPivot) {
  struct Row {
    Vec2 size;
    float angle;
    Vec2 point;
    float angleAfter;
    Vec2 expected;
  };
  // The angle snaps to a multiple of 90, then each axis snaps by the extent the turned item has
  // along it: an odd extent puts the pivot on a whole number, an even one on a half. A 2 x 1 item
  // at (3.3, 1.7) gives (3.5, 2) unturned; at 90 degrees it is 1 wide and 2 high, so the same
  // point gives (3, 1.5). The row at 89 degrees gives that too, so the snapped angle decides.
  const Row rows[] = {
      {{1, 1}, 0, {2.5f, 0.5f}, 0, {2, 0}},  // halves go to the even neighbour
      {{1, 1}, 0, {-0.5f, 1.5f}, 0, {0, 2}},          {{2, 2}, 0, {0.2f, 0.2f}, 0, {0.5f, 0.5f}},
      {{2, 2}, 0, {-0.2f, -0.2f}, 0, {-0.5f, -0.5f}}, {{2, 1}, 0, {3.3f, 1.7f}, 0, {3.5f, 2}},
      {{2, 1}, 90, {3.3f, 1.7f}, 90, {3, 1.5f}},      {{2, 1}, 270, {3.3f, 1.7f}, 270, {3, 1.5f}},
      {{3, 1}, 90, {0.4f, 0.4f}, 90, {0, 0}},       // extent 1 along x, 3 along y
      {{2, 1}, 45, {3.3f, 1.7f}, 0, {3.5f, 2}},     // 0.5 turn rounds to 0
      {{2, 1}, 135, {3.3f, 1.7f}, 180, {3.5f, 2}},  // 1.5 to 2
      {{2, 1}, 225, {3.3f, 1.7f}, 180, {3.5f, 2}},  // 2.5 to 2
      {{2, 1}, 315, {3.3f, 1.7f}, 0, {3.5f, 2}},    // 3.5 to 4: a full turn
      {{2, 1}, 359.99f, {3.3f, 1.7f}, 0, {3.5f, 2}},  {{2, 1}, 89, {3.3f, 1.7f}, 90, {3, 1.5f}},
  };
  for (const Row& r : rows) {
    ItemMovement* m = MakeItem({0, 0}, {{{0, 0}, r.size}}, r.size);
    m->transform()->SetRotation(r.angle);
    // The snapped point comes back as the result, but the snapped angle is written to the
    // transform, so the call changes the item it is made on.
    const Vec2 got = m->RoundPosition(r.point);
    SCOPED_TRACE(std::to_string(r.size.x) + "x" + std::to_string(r.size.y) + " at " +
                 std::to_string(r.angle));
    EXPECT_FLOAT_EQ(m->transform()->rotation(), r.angleAfter);
    EXPECT_FLOAT_EQ(got.x, r.expected.x);
    EXPECT_FLOAT_EQ(got.y, r.expected.y);
  }
}

TEST_F(Backpack, LimitPositionClampsToTheHoldingArea) {
  auto* marker = GameObject::Create("UpperLeft");
  director->upperLeft = marker->transform();
  ItemMovement* m = TwoCells({0, 0});
  director->draggingItem = m;
  engine.Step(1);  // the run director is the instance from its first frame
  struct Row {
    Vec2 upperLeft;
    float angle;
    Vec2 point, expected;
  };
  // hx = 0.9, hy = 0.45 unturned; turned they swap.
  const Row rows[] = {
      {{-3, 8}, 0, {0, 0}, {0, 0}},
      {{-3, 8}, 0, {-9, -20}, {-2.1f, 0.45f - 8.15f}},
      {{-3, 8}, 0, {9, 20}, {2.1f, 8 - 0.45f - 2.3f}},
      {{-3, 8}, 90, {-9, 20}, {-2.55f, 8 - 0.9f - 2.3f}},
      // An empty x range: below the lower end gives it, anything else the upper end.
      // Here x runs from 1.9 down to -1.9.
      {{1, 8}, 0, {0, 0}, {1.9f, 0}},
      {{1, 8}, 0, {2.5f, 0}, {-1.9f, 0}},
      {{1, 8}, 0, {1.9f, 0}, {-1.9f, 0}},
  };
  // Bounds for an upper left of (-3, 8) and no turn: x runs from -3 + 0.9 = -2.1 to its mirror
  // image 2.1, and y from 0.45 - 8.15 = -7.7 up to 8 - 0.45 - 2.3 = 5.25. A quarter turn swaps the
  // half extents, so the left end becomes -3 + 0.45 = -2.55 and the top 8 - 0.9 - 2.3 = 4.8.
  for (const Row& r : rows) {
    marker->transform()->SetPosition({r.upperLeft.x, r.upperLeft.y, 0});
    m->transform()->SetRotation(r.angle);
    const Vec2 got = m->LimitPosition(r.point);
    EXPECT_NEAR(got.x, r.expected.x, 1e-4) << r.point.x << "," << r.point.y;
    EXPECT_NEAR(got.y, r.expected.y, 1e-4) << r.point.x << "," << r.point.y;
  }
}

TEST_F(Backpack, RotateTurnsOnlyLooseItemsWhileNothingElseIsDragged) {
  Cell(0, 0);
  ItemMovement* placed = OneCell({0, 0});
  placed->AddToGrid();
  ItemMovement* loose = OneCell({5, 5});
  ItemMovement* other = OneCell({7, 5});
  for (ItemMovement* m : {placed, loose, other}) m->Rotate(90);
  EXPECT_FLOAT_EQ(placed->transform()->rotation(), 0);
  EXPECT_FLOAT_EQ(loose->transform()->rotation(), 90);
  EXPECT_TRUE(loose->wasRotated);
  director->draggingItem = other;
  loose->Rotate(90);
  EXPECT_FLOAT_EQ(loose->transform()->rotation(), 90);  // another item is being dragged
  // Cleared first, so the refusal below comes from reorgnizeItem alone. It holds even though that
  // field names the very item being turned.
  director->draggingItem = {};
  director->reorgnizeItem = loose->gameObject();
  loose->Rotate(90);
  EXPECT_FLOAT_EQ(loose->transform()->rotation(), 90);
}

TEST_F(Backpack, CellCentresRunColliderByColliderColumnByColumn) {
  // The first box spans x from -0.5 to 1.5 about the pivot, which holds the centres 0 and 1; the
  // second, moved up by 1, holds one more. A quarter turn takes (x, y) to (-y, x), so (1, 0)
  // becomes (0, 1) and lands on (2, 4), and (0, 1) becomes (-1, 0) and lands on (1, 3).
  ItemMovement* ell = MakeItem({2, 3}, {{{0.5f, 0}, {2, 1}}, {{0, 1}, {1, 1}}}, {2, 2});
  ell->transform()->SetRotation(90);
  const std::vector<Vec2> got = ell->FindAllCollidersFromColliders();
  // Local centres (0, 0), (1, 0), (0, 1), turned a quarter about the pivot (2, 3).
  const std::vector<Vec2> expected{{2, 3}, {2, 4}, {1, 3}};
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-4) << i;
  }
}

// ---- Fit test ----

TEST_F(Backpack, FitTestReportsCellsAndItemsUnderTheShape) {
  GridSquare* a = Cell(0, 0);
  GridSquare* b = Cell(1, 0);
  Cell(2, 0);
  Cell(-1, 0);
  Cell(0, 1);
  GridSquare* covered = Cell(4, 0);
  ItemMovement* placed = OneCell({4, 0});
  placed->AddToGrid();
  ItemMovement* loose = OneCell({4, 0});  // lies on the same spot, outside the grid
  struct Row {
    const char* what;
    bool twoCells;
    Vec2 at;
    bool findOutOfGrid;
    Objects cells;
    Objects items;
  };
  // Each cell centre of the shape is looked up on its own. At (4.5, 0) the centres are (4, 0) and
  // (5, 0); the second has no cell and is left out, so a missing cell shows only as a list shorter
  // than the shape. At (-1.5, 1) the centres (-2, 1) and (-1, 1) both miss, even with cells right
  // beside and below the second.
  const Row rows[] = {
      {"one cell over a free cell", false, {0, 0}, false, {a->gameObject()}, {}},
      {"two cells over two free cells",
       true,
       {0.5f, 0},
       false,
       {a->gameObject(), b->gameObject()},
       {}},
      {"one cell over a missing cell", false, {0, -1}, false, {}, {}},
      {"two cells half over missing cells", true, {-1.5f, 1}, false, {}, {}},
      {"one cell over a covered cell",
       false,
       {4, 0},
       false,
       {covered->gameObject()},
       {placed->gameObject()}},
      {"two cells over a covered and a missing cell",
       true,
       {4.5f, 0},
       false,
       {covered->gameObject()},
       {placed->gameObject()}},
      {"out-of-grid items on request",
       false,
       {4, 0},
       true,
       {covered->gameObject()},
       {placed->gameObject(), loose->gameObject()}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ItemMovement* m = r.twoCells ? TwoCells({20, 20}) : OneCell({20, 20});
    Objects cells, items;
    m->TestAtPosition(r.at, cells, items, 1, r.findOutOfGrid);
    EXPECT_EQ(cells, r.cells);
    EXPECT_EQ(items, r.items);
    EXPECT_EQ(m->transform()->position().x, 20);  // the pivot is back where it was
    EXPECT_EQ(m->transform()->position().y, 20);
    engine::DestroyImmediate(m->gameObject());
  }
}

TEST_F(Backpack, FitTestFollowsAQuarterTurn) {
  GridSquare* low = Cell(0, 0);
  GridSquare* high = Cell(0, 1);
  Cell(1, 0);
  ItemMovement* m = TwoCells({20, 20});
  m->transform()->SetRotation(90);
  Objects cells, items;
  // Unturned, the centres lie 0.5 left and right of the pivot; the quarter turn puts them 0.5
  // below and above it, at (0, 0) and (0, 1). The lower one comes first because it was the left
  // one.
  m->TestAtPosition({0, 0.5f}, cells, items, 1, false);
  EXPECT_EQ(cells, (Objects{low->gameObject(), high->gameObject()}));
}

// ---- Into the grid and out ----

TEST_F(Backpack, AddThenRemoveRestoresCellsCountsAndTakes) {
  GridSquare* a = Cell(0, 0);
  GridSquare* b = Cell(1, 0);
  GridSquare* other = Cell(2, 0);
  // From these starting values, placing the item must give 4 and 1, and taking it out must give 3
  // and 2 again. The item fills two cells but counts as one object.
  director->objsInGrid = 3;
  director->numOfItemsAllowedToTake = 2;
  ItemMovement* m = TwoCells({0.5f, 0});
  // An item with this flag uses up one of the allowed takes when it enters the grid and gives it
  // back on leaving.
  m->returnsToOutOfInventoryPosition = true;

  m->AddToGrid();
  EXPECT_TRUE(m->inGrid);
  EXPECT_FALSE(Open(a));
  EXPECT_FALSE(Open(b));
  EXPECT_TRUE(Open(other));
  EXPECT_EQ(director->objsInGrid, 4);
  EXPECT_EQ(director->numOfItemsAllowedToTake, 1);
  EXPECT_EQ(GridSquare::GetAllOpenSquares(), std::vector<GridSquare*>{other});
  // A covered cell is still found by the fit test.
  Objects cells, items;
  // The cell list includes covered cells, so it does not say that a spot is free: a caller must
  // also find the item list empty.
  OneCell({20, 20})->TestAtPosition({0, 0}, cells, items, 1, false);
  EXPECT_EQ(cells, Objects{a->gameObject()});
  EXPECT_EQ(items, Objects{m->gameObject()});

  m->RemoveFromGrid();
  EXPECT_FALSE(m->inGrid);
  EXPECT_TRUE(Open(a));
  EXPECT_TRUE(Open(b));
  EXPECT_TRUE(Open(other));
  EXPECT_EQ(director->objsInGrid, 3);
  EXPECT_EQ(director->numOfItemsAllowedToTake, 2);

  // onAdd and onRemove once each, in order, with the item as cause; the constant trio that each
  // change re-evaluates waits at the front.
  std::vector<Trigger> events;
  for (const auto& c : flow->queuedConsiderations) {
    if (c.trigger != Trigger::onAdd && c.trigger != Trigger::onRemove) continue;
    events.push_back(c.trigger);
    EXPECT_EQ(c.item.Get(), m->myItem.Get());
    EXPECT_FALSE(c.stats.has_value());
  }
  EXPECT_EQ(events, (std::vector<Trigger>{Trigger::onAdd, Trigger::onRemove}));
}

// What an item holds only while it lies in the grid ends when it leaves; the rest stays.
TEST_F(Backpack, LeavingTheGridEndsWhileActiveModifiersAndMarks) {
  using Length = Item2::Modifier::Length;
  using MarkLength = Item2::ItemStatusEffect::Length;
  Cell(0, 0);
  ItemMovement* m = OneCell({0, 0});
  Item2* item = m->myItem ? m->myItem.Get() : m->gameObject()->GetComponent<Item2>();
  auto modifier = [](Length length) {
    auto mod = std::make_shared<Item2::Modifier>();
    mod->length = length;
    return mod;
  };
  auto mark = [](MarkLength length) {
    auto e = std::make_shared<Item2::ItemStatusEffect>();
    e->length = length;
    e->num = 1;
    return e;
  };
  const auto whileIn = modifier(Length::whileActive), forCombat = modifier(Length::forCombat);
  const auto markWhileIn = mark(MarkLength::whileActive), lasting = mark(MarkLength::permanent);
  m->AddToGrid();
  // Assigned after AddToGrid, so that RemoveFromGrid is the one step that can drop entries. Each
  // list holds one to lose and one to keep.
  item->appliedModifiers = {whileIn, forCombat};
  item->activeItemStatusEffects = {markWhileIn, lasting};
  m->RemoveFromGrid();
  // Shared pointers compare by address, so the survivor has to be the same object as before, not
  // an equal copy.
  EXPECT_EQ(item->appliedModifiers, (std::vector<std::shared_ptr<Item2::Modifier>>{forCombat}));
  EXPECT_EQ(item->activeItemStatusEffects,
            (std::vector<std::shared_ptr<Item2::ItemStatusEffect>>{lasting}));
}

TEST_F(Backpack, RemovingOneItemKeepsTheNeighboursCellsCovered) {
  Cell(0, 0);
  GridSquare* b = Cell(1, 0);
  ItemMovement* left = OneCell({0, 0});
  ItemMovement* right = OneCell({1, 0});
  left->AddToGrid();
  right->AddToGrid();
  EXPECT_EQ(director->objsInGrid, 2);
  // The two items share the edge at x = 0.5. Reopening must go by the cells the left item covered,
  // not by whatever touches its box, or b would open under the right item.
  left->RemoveFromGrid();
  EXPECT_FALSE(Open(b));  // the neighbour's cell stays covered
  EXPECT_EQ(director->objsInGrid, 1);
}

}  // namespace
