// Cram pushes: chains shoved one cell, the fall-out at the grid's edge, the cells the pushed
// items cover afterwards, the preview and the directions of turned pistons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backpack/ItemAnimationProxy.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "items/Satchel.h"
#include "items/SpecialItemCram.h"
#include "items/Status.h"
#include "tests/backpack/PackWorld.h"
#include "tests/support/InlineTemplate.h"

namespace {

using namespace pack_world;
using Area = Item2::Area;
using Distance = Item2::AreaDistance;

/// The 3 x 3 backpack widened to 4 x 3 (x 0..3), a satchel with its fall-out template, and a
/// piston at (0, 1).
class Cram : public PackWorld {
 public:
  game::Satchel* satchel = nullptr;
  ItemMovement* piston = nullptr;
  std::vector<GridSquare*> column3;

  // column3 is filled in y order, so column3[y] is the cell at (3, y), which Cells relies on.
  void SetUp() override {
    PackWorld::SetUp();
    for (int y = 0; y < 3; ++y) column3.push_back(Cell(3, y));
    satchel = GameObject::Create("Satchel")->AddComponent<game::Satchel>();
    satchel->dropAwayPrefab = testing_support::MakeTemplate(
        "test/DropAway.json",
        {{"name", "DropAway"},
         {"components", {{{"type", "SpriteRenderer"}}, {{"type", "ItemAnimationProxy"}}}}});
    piston = MakeItem("Piston", {0, 1}, 1, true);
  }
  Item2* ItemOf(ItemMovement* m) { return m->gameObject()->GetComponent<Item2>(); }
  // An override of Area::self means none: the items then move the way the area points from the
  // piston. The distance is fixed at adjacent, so a push starts at the cell touching the piston.
  void Push(Area area, Area directionalOverride = Area::self) {
    satchel->Cram(ItemOf(piston), area, Distance::adjacent, directionalOverride);
  }
  /// The backpack's cells top row first, '#' covered and '.' free.
  std::vector<std::string> Cells() {
    std::vector<std::string> rows;
    // y runs downwards so that rows[0] is the top row and the expected strings read like the grid.
    // A covered cell has its SpriteRenderer switched off, so enabled means free.
    for (int y = 2; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < 4; ++x) {
        GridSquare* cell = x < 3 ? CellAt(x, y) : column3[static_cast<size_t>(y)];
        row += cell->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled() ? '.' : '#';
      }
      rows.push_back(row);
    }
    return rows;
  }
  // A name declared in a derived class hides the base's, so without the using line after it this
  // overload would make the At functions of PackWorld unreachable here.
  static Vec2 At(const engine::Transform* t) { return {t->position().x, t->position().y}; }
  using PackWorld::At;
  // The highlight consists of objects under the holder's first child. A missing holder, one
  // without children and an empty first child count as not highlighted.
  static bool Highlighted(ItemMovement* m) {
    engine::Transform* holder = m->itemHighlightBordersParent.Get();
    return holder && holder->childCount() > 0 && holder->GetChild(0)->childCount() > 0;
  }
};

TEST_F(Cram, APistonPushesARowOfThreeAndTheLastFallsOffTheEdge) {
  ItemMovement* a = MakeItem("A", {1, 1}, 1, true);
  ItemMovement* b = MakeItem("B", {2, 1}, 1, true);
  ItemMovement* c = MakeItem("C", {3, 1}, 1, true);
  ItemMovement* above = MakeItem("Above", {1, 2}, 1, true);  // beside the chain, not ahead of it
  engine->Step(1);
  flow->isCheckingEffects = true;  // the push's events wait in the queue, to be read below
  flow->queuedConsiderations.clear();
  EXPECT_EQ(Cells(), (std::vector<std::string>{".#..", "####", "...."}));

  Push(Area::right);

  // A goes from x = 1 to 2 and B from 2 to 3. C would land on x = 4, past the last column, so it
  // is the one to leave the grid.
  EXPECT_EQ(At(a), (Vec2{2, 1}));
  EXPECT_EQ(At(b), (Vec2{3, 1}));
  EXPECT_EQ(At(above), (Vec2{1, 2}));
  EXPECT_EQ(At(piston), (Vec2{0, 1}));
  EXPECT_TRUE(a->inGrid && b->inGrid && above->inGrid);
  // C left the grid for the run director's keeping and fell away where it stood.
  EXPECT_FALSE(c->inGrid);
  EXPECT_FALSE(c->gameObject()->activeSelf());
  ASSERT_EQ(director->objectsToRecover.size(), 1u);
  EXPECT_EQ(director->objectsToRecover[0].Get(), c->gameObject());
  EXPECT_FALSE(ItemOf(c)->destroyed);
  // C itself is inactive by now; the fall is shown by a separate object like the dropAwayPrefab
  // template, starting one cell past the edge.
  const auto flying = engine::World::FindObjectsOfType<game::ItemAnimationProxy>();
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_EQ(At(flying[0]->transform()), (Vec2{4, 1}));
  // Every cell under an item still in the grid reads covered, the emptied one free.
  EXPECT_EQ(Cells(), (std::vector<std::string>{".#..", "#.##", "...."}));
  // One move event per link, nearest first; C's removal follows its own move.
  std::vector<Trigger> moves;
  for (const auto& q : flow->queuedConsiderations)
    if (q.trigger == Trigger::onMoveFinish) moves.push_back(q.trigger);
  EXPECT_EQ(moves.size(), 3u);
  flow->isCheckingEffects = false;
  engine->Step(60);
  EXPECT_TRUE(engine::World::FindObjectsOfType<game::ItemAnimationProxy>().empty())
      << "the falling copy goes when its flight ends";
}

TEST_F(Cram, ACorePushedOffTheGridIsDestroyedInstead) {
  MakeItem("A", {1, 1}, 1, true);
  MakeItem("B", {2, 1}, 1, true);
  ItemMovement* core = MakeItem("Core", {3, 1}, 1, true);
  // The core takes C's place at the end of the row, so its type has to be set before the push
  // reaches the edge.
  ItemOf(core)->itemType = {Item2::ItemType::Core};
  engine->Step(1);
  Push(Area::right);
  EXPECT_TRUE(ItemOf(core)->destroyed);
  EXPECT_FALSE(core->inGrid);
  EXPECT_TRUE(engine::World::FindObjectsOfType<game::ItemAnimationProxy>().empty());
}

TEST_F(Cram, ThePreviewMarksExactlyWhatThePushWouldMoveAndMovesNothing) {
  ItemMovement* a = MakeItem("A", {1, 1}, 1, true);
  ItemMovement* b = MakeItem("B", {2, 1}, 1, true);
  ItemMovement* apart = MakeItem("Apart", {3, 0}, 1, true);
  ItemMovement* above = MakeItem("Above", {1, 2}, 1, true);
  engine->Step(1);
  // The arguments match those Push(Area::right) hands to Cram. A and B lie in that push's path,
  // while Apart is in row 0 and Above in row 2.
  satchel->CramHightlight(ItemOf(piston), Area::right, Distance::adjacent, Area::self);
  EXPECT_TRUE(satchel->showingHighlight);
  EXPECT_TRUE(Highlighted(a));
  EXPECT_TRUE(Highlighted(b));
  EXPECT_FALSE(Highlighted(apart));
  EXPECT_FALSE(Highlighted(above));
  EXPECT_FALSE(Highlighted(piston));
  EXPECT_EQ(At(a), (Vec2{1, 1}));
  EXPECT_EQ(At(b), (Vec2{2, 1}));
  satchel->EndCramHighlights();
  EXPECT_FALSE(satchel->showingHighlight);
  EXPECT_FALSE(Highlighted(a));
}

TEST_F(Cram, ATurnedPistonPushesAlongWhatItsAreaMeansForItsTurn) {
  struct Case {
    const char* name;
    float turn;
    Area area, directionalOverride;
    Vec2 pistonAt;
    std::vector<Vec2> items, after;
  };
  // A quarter turn is counter-clockwise: right becomes up and left becomes down. From (1, 0) the
  // first case starts at (1, 1) and moves that item to (1, 2). The second starts there too but
  // pushes right, taking (2, 1) along. The third starts at (1, -1), below the grid, so the
  // override has nothing to push.
  const Case cases[] = {
      {"right of a piston turned a quarter is up",
       90,
       Area::rightRotational,
       Area::self,
       {1, 0},
       {{1, 1}, {2, 0}},
       {{1, 2}, {2, 0}}},
      {"with an override it pushes along the override, gathering in it",
       90,
       Area::rightRotational,
       Area::right,
       {1, 0},
       {{1, 1}, {2, 1}},
       {{2, 1}, {3, 1}}},
      {"an empty start area pushes nothing, also with an override",
       90,
       Area::leftRotational,
       Area::right,
       {1, 0},
       {{2, 0}},
       {{2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    // The piston leaves the grid before it is moved and turned and is added again afterwards, so
    // that the grid holds it at its new place.
    piston->RemoveFromGrid();
    piston->transform()->SetPosition({c.pistonAt.x, c.pistonAt.y, 0});
    piston->transform()->SetRotation(c.turn);
    piston->AddToGrid();
    std::vector<ItemMovement*> items;
    for (Vec2 at : c.items) items.push_back(MakeItem("Pushed", at, 1, true));
    engine->Step(1);
    Push(c.area, c.directionalOverride);
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(At(items[i]), c.after[i]) << i;
  }
}

// The shipped piston, used, pushes what lies on its right; turned a quarter, what lies above it.
TEST_F(Cram, TheShippedPistonPushesTheItemsOnItsRight) {
  auto source = engine::AssetDatabase::Load<engine::Template>("templates/items/Piston.json");
  ASSERT_TRUE(source);
  for (float turn : {0.0f, 90.0f}) {
    SCOPED_TRACE(turn);
    Rebuild();
    piston->RemoveFromGrid();
    engine::Destroy(piston->gameObject());
    GameObject* made = engine::Instantiate(*source, Vec3{1, 1, 0}, turn, itemParent->transform());
    ASSERT_TRUE(made);
    auto* cram = made->GetComponent<game::SpecialItemCram>();
    ASSERT_TRUE(cram);
    ItemMovement* right = MakeItem("Right", {2, 1}, 1, true);
    ItemMovement* above = MakeItem("Above", {1, 2}, 1, true);
    engine->Step(1);
    made->GetComponent<ItemMovement>()->AddToGrid();
    // The push goes through the item's own effect, so the shipped template's settings are tested
    // and not an area chosen here. Turned, Above moves from (1, 2) to (1, 3), which is already
    // above the top row.
    cram->UseSpecialEffect(*GameObject::Create("Target")->AddComponent<game::Status>());
    EXPECT_EQ(At(right), (turn == 0 ? Vec2{3, 1} : Vec2{2, 1}));
    EXPECT_EQ(At(above), (turn == 0 ? Vec2{1, 2} : Vec2{1, 3}));
  }
}

}  // namespace
