// Items that move without the pointer: slides, throw-outs to the floor row, the free-spot search
// and the curse fit search.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/backpack/PackWorld.h"

namespace {

using namespace pack_world;

// Adds the two helpers the slide tests share: one that runs a slide to its end, and one that makes
// an item carrying the heavy mark. Items stand on whole-number cell positions, so the expected
// landing spots can be compared exactly.
class Slide : public PackWorld {
 public:
  /// Slides `m` by `direction` from its pivot, as the gravity pass does, and lets the glides end.
  bool SlideBy(ItemMovement* m, Vec2 direction) {
    // MoveItem reports through this reference before any frame runs, so it starts false and the 40
    // frames that follow only play out the glide.
    bool moved = false;
    m->MoveItem(direction, 0, m->transform()->position(), moved);
    engine->Step(40);
    return moved;
  }
  ItemMovement* Heavy(Vec2 at) {
    ItemMovement* m = MakeItem("heavy", at, 1, true);
    // The item is already in the grid when it gets its mark. Inside the fixture a plain `Mark` is
    // the helper function, while `Mark::` still finds the enum, because a name before `::` skips
    // functions.
    Mark(m, Mark::heavy);
    return m;
  }
};

TEST_F(Slide, SlidesAsFarAsItFitsPassingOverOrdinaryItems) {
  struct Row {
    const char* name;
    Vec2 start, direction;
    // These items do not stop the slide: with one at (0, 1), a heavy item from (0, 2) still ends
    // at (0, 0), because the cell beyond is free.
    std::vector<Vec2> ordinary;  // one-cell items on the way
    Vec2 ends;
  };
  const Row rows[] = {
      {"down a column of three free cells", {0, 2}, {0, -1}, {}, {0, 0}},
      {"over an ordinary item to the bottom cell", {0, 2}, {0, -1}, {{0, 1}}, {0, 0}},
      {"right to the edge of the grid", {0, 1}, {1, 0}, {}, {2, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Replaces the engine and the cells, so item pointers from the row before are dead and each
    // row must make its items after this call.
    Rebuild();
    ItemMovement* heavy = Heavy(r.start);
    for (Vec2 at : r.ordinary) MakeItem("ordinary", at, 1, true);
    EXPECT_TRUE(SlideBy(heavy, r.direction));
    EXPECT_EQ(At(heavy), r.ends);
    EXPECT_TRUE(heavy->inGrid);
    // A cell counts as open while its sprite renderer is enabled, so the slide must show the start
    // cell again and hide the landing cell.
    EXPECT_TRUE(Open(static_cast<int>(r.start.x), static_cast<int>(r.start.y)));
    EXPECT_FALSE(Open(static_cast<int>(r.ends.x), static_cast<int>(r.ends.y)));
    EXPECT_FALSE(heavy->isMovingItem) << "the preview glide has ended";
  }
}

// Here the occupied cell is the last one in the slide's direction, so there is nothing beyond to
// pass on to and the ordinary item has to give way.
TEST_F(Slide, PushesOutWhatLiesOnItsLandingCell) {
  ItemMovement* heavy = Heavy({0, 1});
  ItemMovement* below = MakeItem("below", {0, 0}, 1, true);
  EXPECT_TRUE(SlideBy(heavy, {0, -1}));
  EXPECT_EQ(At(heavy), (Vec2{0, 0}));
  EXPECT_EQ(At(below), (Vec2{-3, 3})) << "pushed to the floor row";
  EXPECT_FALSE(below->inGrid);
}

TEST_F(Slide, PushOutDuringASpecialReorganisationComesBackWhenTheSliderLeaves) {
  // With this flag set, a pushed-out item keeps a claim on its old spot, and the slider's
  // RemoveFromGrid puts it back within the call. That is why no frame is stepped before the checks
  // below.
  director->inSpecialReorg = true;
  ItemMovement* heavy = Heavy({0, 1});
  ItemMovement* below = MakeItem("below", {0, 0}, 1, true);
  engine->Step(1);  // the items' first-frame set-up, as in play, before anything slides
  EXPECT_TRUE(SlideBy(heavy, {0, -1}));
  EXPECT_FALSE(below->inGrid);
  heavy->RemoveFromGrid();
  EXPECT_EQ(At(below), (Vec2{0, 0}));
  EXPECT_TRUE(below->inGrid);
  EXPECT_FALSE(Open(0, 0)) << "the cell stays covered by the item that came back";
}

TEST_F(Slide, ADisplacedItemWhoseSpotIsTakenEndsVisibleOnTheFloorRow) {
  director->inSpecialReorg = true;
  ItemMovement* heavy = Heavy({0, 1});
  // A two-cell item is centred between its cells, so x = 0.5 covers (0, 0) and (1, 0). The slider
  // lands on the left one only.
  ItemMovement* wide = MakeItem("wide", {0.5f, 0}, 2, true);
  engine->Step(1);
  bool moved = false;
  // Called directly because SlideBy would step 40 frames and finish the glide this test has to
  // interrupt.
  heavy->MoveItem({0, -1}, 0, heavy->transform()->position(), moved);
  ASSERT_TRUE(moved);
  engine->Step(2);  // the wide item is still gliding away, hidden
  // Takes the right half of the wide item's old place, so freeing (0, 0) is not enough for it to
  // come back.
  ItemMovement* taker = MakeItem("taker", {1, 0}, 1, true);
  heavy->RemoveFromGrid();
  engine->Step(40);
  EXPECT_TRUE(taker->inGrid);
  EXPECT_FALSE(wide->inGrid);
  EXPECT_FALSE(wide->isTransiting) << "it can be dragged again";
  EXPECT_TRUE(wide->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_EQ(At(wide).y, 3) << "on the floor row";
  EXPECT_FALSE(Open(1, 0));
}

TEST_F(Slide, RefusedSlidesLeaveEverythingAsItWas) {
  struct Row {
    const char* name;
    Vec2 direction;
    Item2::ItemStatusEffect::Type blockerMark;  // of the item right below; disabled: no item
    bool runicBelow;
  };
  const Row rows[] = {
      {"a zero direction", {0, 0}, Mark::disabled, false},
      {"a locked item below", {0, -1}, Mark::locked, false},
      {"a heavy item below", {0, -1}, Mark::heavy, false},
      {"a buoyant item below", {0, -1}, Mark::buoyant, false},
      {"off the grid", {-1, 0}, Mark::disabled, false},
      {"onto a runic cell without the enabler", {0, -1}, Mark::disabled, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild();
    ItemMovement* heavy = Heavy({0, 2});
    ItemMovement* below = nullptr;
    if (r.blockerMark != Mark::disabled) {
      below = MakeItem("below", {0, 1}, 1, true);
      Mark(below, r.blockerMark);
    }
    // Must follow Rebuild, which creates new cells.
    CellAt(0, 1)->isRunic = r.runicBelow;
    EXPECT_FALSE(SlideBy(heavy, r.direction));
    EXPECT_EQ(At(heavy), (Vec2{0, 2}));
    EXPECT_TRUE(heavy->inGrid);
    if (below) {
      // A refused slide must also leave the blocker alone, not just the slider.
      EXPECT_EQ(At(below), (Vec2{0, 1})) << "the blocker was pushed aside";
      EXPECT_TRUE(below->inGrid);
    }
  }
}

TEST_F(Slide, ThrowOutsLandOnNeighbouringFreeSpotsOfTheFloorRow) {
  ItemMovement* first = MakeItem("first", {0, 0}, 1, true);
  ItemMovement* second = MakeItem("second", {1, 0}, 1, true);
  for (ItemMovement* m : {first, second}) {
    m->RemoveFromGrid();
    m->StartRoutine(m->Move(Vec2{0, 0}, 0, Vec2{}));
    // Each throw-out settles before the next begins, so the second finds (-3, 3) taken and moves
    // one cell on to (-2, 3).
    engine->Step(40);
  }
  EXPECT_EQ(At(first), (Vec2{-3, 3}));
  EXPECT_EQ(At(second), (Vec2{-2, 3}));
  EXPECT_FALSE(second->isTransiting);
  EXPECT_TRUE(Open(0, 0));
}

TEST_F(Slide, AFullFloorRowHasNoFreeSpotAndNothingIsPutOverAnotherItem) {
  // Nine one-cell items, at x = -3 to 5, fill the whole floor row.
  for (int x = -3; x <= 5; ++x) MakeItem("waiting", {float(x), 3});
  ItemMovement* last = MakeItem("last", {1, 1}, 1, true);
  last->RemoveFromGrid();
  EXPECT_FALSE(last->LookForSpace({0, -5}, 0));
  EXPECT_EQ(At(last), (Vec2{1, 1})) << "left where it was";
  const std::vector<std::string> lines = engine::Log::StopCapture();
  // StopCapture hands over the lines and ends the capture, so a new one is started for TearDown to
  // stop.
  engine::Log::StartCapture();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("no free spot below the backpack for last") != std::string::npos;
  }));
}

TEST_F(Slide, CurseFitSearchTriesEveryLatticeSpotInBothTurnsWithEveryBox) {
  struct Row {
    const char* name;
    std::vector<std::pair<Vec2, Vec2>> boxes;  // offset, size
    Vec2 size;
    std::vector<Vec2> taken;  // one-cell items already in the grid
    bool fits;
  };
  // The upright case blocks every row and the columns x = 1 and x = 2, leaving only x = 0. In the
  // last case the free cells are the four corners and the centre, no two of them side by side, so
  // one box can always be placed but never both.
  const Row rows[] = {
      {"a 2 x 2 curse on a free grid", {{{0, 0}, {2, 2}}}, {2, 2}, {}, true},
      {"a 2 x 2 curse with one free corner block",
       {{{0, 0}, {2, 2}}},
       {2, 2},
       {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}},
       true},
      {"a 2 x 2 curse with every block partly taken", {{{0, 0}, {2, 2}}}, {2, 2}, {{1, 1}}, false},
      {"a 3 x 3 curse on a free grid", {{{0, 0}, {3, 3}}}, {3, 3}, {}, true},
      {"a 3 x 3 curse with one cell taken", {{{0, 0}, {3, 3}}}, {3, 3}, {{2, 0}}, false},
      {"a 3 x 1 curse that fits only upright",
       {{{0, 0}, {3, 1}}},
       {3, 1},
       {{1, 0}, {2, 1}, {1, 2}},
       true},
      {"two boxes where only one ever finds free cells",
       {{{-0.5f, 0}, {1, 1}}, {{0.5f, 0}, {1, 1}}},
       {2, 1},
       {{1, 0}, {0, 1}, {2, 1}, {1, 2}},
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild();
    for (Vec2 at : r.taken) MakeItem("taken", at, 1, true);
    ItemMovement* curse = MakeItem("curse", {-3, -3});
    auto* box = curse->gameObject()->GetComponent<engine::BoxCollider2D>();
    // MakeItem has already registered this first box, so it is only reshaped; the further boxes
    // must be added to boxCollider2Ds by hand for the search to test them.
    box->SetOffset(r.boxes[0].first);
    box->SetSize(r.boxes[0].second);
    for (size_t i = 1; i < r.boxes.size(); ++i) {
      auto* more = curse->gameObject()->AddComponent<engine::BoxCollider2D>();
      more->SetOffset(r.boxes[i].first);
      more->SetSize(r.boxes[i].second);
      curse->boxCollider2Ds.emplace_back(more);
    }
    curse->size = r.size;
    EXPECT_EQ(curse->TestCursesFillInGrid(), r.fits);
    EXPECT_EQ(At(curse), (Vec2{-3, -3})) << "the search leaves the curse where it was";
    EXPECT_FLOAT_EQ(curse->transform()->rotation(), 0);
  }
}

}  // namespace
