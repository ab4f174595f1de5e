/*
 * Checks where layout groups put their children and how large a fitted panel becomes. The vertical
 * test lets engine steps do the layout and then changes the panel between steps to see what
 * triggers a new pass. The grid test forces a rebuild at once and runs a table of cases through
 * one position formula.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using uitest::ExpectNear;

namespace {

// Corners come as bottom-left, top-left, top-right, bottom-right, so index 1 is the top left.
Vec3 TopLeft(const RectTransform* rt) {
  Vec3 c[4];
  rt->GetWorldCorners(c);
  return c[1];
}

// The row states only its preferred size; its actual size and place are left to the parent's
// layout group.
RectTransform* Row(RectTransform* parent, const char* name, float width, float height) {
  RectTransform* rt = RectTransform::Create(name, parent);
  auto* e = rt->gameObject()->AddComponent<LayoutElement>();
  e->SetPreferredWidth(width);
  e->SetPreferredHeight(height);
  return rt;
}

TEST(Layout, VerticalGroupInAFittedPanelIsLaidOutBeforeTheFrameEnds) {
  Engine engine;
  RectTransform* canvas = uitest::MakeCanvas();
  RectTransform* panel = RectTransform::Create("panel", canvas);
  // With the pivot on the top edge, the panel grows downwards and its top stays at 960 + 840 =
  // 1800.
  panel->SetPivot({0.5f, 1});
  panel->SetAnchoredPosition({0, 840});  // top edge at y = 1800
  auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom. Width is 300 + 10 + 20 = 330; height is 100 + 50 + 70 +
  // 2 * 5 + 30 + 40 = 300.
  group->padding = {10, 20, 30, 40};
  group->spacing = 5;
  // Without forced expansion the rows keep their preferred sizes: a stays 200 wide although b
  // makes the panel wider.
  group->childForceExpandWidth = false;
  group->childForceExpandHeight = false;
  auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* a = Row(panel, "a", 200, 100);
  RectTransform* b = Row(panel, "b", 300, 50);
  RectTransform* c = Row(panel, "c", 250, 70);
  EXPECT_EQ(panel->size(), Vec2(100, 100)) << "nothing is laid out before the frame";

  engine.Step(1);
  // Widest row plus side padding; rows, spacing and top and bottom padding.
  EXPECT_EQ(panel->size(), Vec2(330, 300));
  float left = 540 - 165;
  ExpectNear(TopLeft(a), {left + 10, 1800 - 30, 0}, "a");
  // Top padding 30, row a 100 and spacing 5 give 135; adding row b's 50 and another 5 gives 190
  // for c.
  ExpectNear(TopLeft(b), {left + 10, 1800 - 135, 0}, "b");
  ExpectNear(TopLeft(c), {left + 10, 1800 - 190, 0}, "c");
  EXPECT_EQ(a->size(), Vec2(200, 100));
  EXPECT_EQ(b->size(), Vec2(300, 50));

  // A row moved by code (a press animation, say) keeps its place while the layout is unchanged.
  c->SetAnchoredPosition(c->anchoredPosition() + Vec2(0, -7));
  engine.Step(1);
  ExpectNear(TopLeft(c), {left + 10, 1800 - 197, 0}, "moved row");

  // Hiding a row changes the layout: the panel shrinks and the next row moves up.
  b->gameObject()->SetActive(false);
  engine.Step(1);
  // Width is now 250 + 30, and height 100 + 70 + 5 + 70 = 245. The new pass also discards the 7
  // pixels that c was moved by.
  EXPECT_EQ(panel->size(), Vec2(280, 245));
  ExpectNear(TopLeft(c), {540 - 140 + 10, 1800 - 135, 0}, "c after b hides");

  // So does changing a setting that is a plain field.
  group->spacing = 15;
  engine.Step(1);
  // One gap is left between the two visible rows, so 10 more spacing adds 10 to the height.
  EXPECT_EQ(panel->size().y, 255);
}

struct GridCase {
  const char* name;
  GridLayoutGroup::Constraint constraint;
  GridLayoutGroup::Axis startAxis;
  GridLayoutGroup::Corner startCorner;
  // Expected column and row of each cell in creation order, columns counted from the left and rows
  // from the top whatever the start corner is.
  int column[5];
  int row[5];
};

// Cells of 100 x 50 with spacing 10 x 20 and padding 5 in a 300 x 300 rect: two columns and
// four rows fit.
const GridCase kGridCases[] = {
    {"two fixed columns",
     GridLayoutGroup::Constraint::FixedColumnCount,
     GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Corner::UpperLeft,
     {0, 1, 0, 1, 0},
     {0, 0, 1, 1, 2}},
    {"columns first",
     GridLayoutGroup::Constraint::Flexible,
     GridLayoutGroup::Axis::Vertical,
     GridLayoutGroup::Corner::UpperLeft,
     {0, 0, 0, 0, 1},
     {0, 1, 2, 3, 0}},
    {"from the upper right",
     GridLayoutGroup::Constraint::FixedColumnCount,
     GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Corner::UpperRight,
     {1, 0, 1, 0, 1},
     {0, 0, 1, 1, 2}},
};

TEST(Layout, GridPlacesCellsByConstraintAxisAndCorner) {
  for (const GridCase& gc : kGridCases) {
    // A fresh engine per case keeps the grids of earlier cases out of the way.
    Engine engine;
    RectTransform* grid = RectTransform::Create("grid");
    grid->SetSizeDelta({300, 300});  // spans -150..150
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 20};
    g->padding = {5, 5, 5, 5};
    g->constraint = gc.constraint;
    // The flexible case isn't held to this count: it fills four rows, since 4 * 50 + 3 * 20 = 260
    // fits in the 290 inside the padding and a fifth row would need 330.
    g->constraintCount = 2;
    g->startAxis = gc.startAxis;
    g->startCorner = gc.startCorner;
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = RectTransform::Create("cell", grid);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(cells[i]->size(), Vec2(100, 50)) << gc.name;
      // One step is cell plus spacing: 110 across, 70 down. Cell 4 of "columns first" is at column
      // 1, row 0, so its top left is (-35, 145).
      Vec3 expected{-150 + 5 + 110.0f * float(gc.column[i]), 150 - 5 - 70.0f * float(gc.row[i]), 0};
      ExpectNear(TopLeft(cells[i]), expected, std::string(gc.name) + " cell " + std::to_string(i));
    }
  }
}

}  // namespace
