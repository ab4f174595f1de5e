/*
 * Checks a list view that makes row objects just for the part in view and reuses them while
 * scrolling. The fixture builds a scroll rect, its content and one row template, then InitListView
 * asks the provider for rows by index. Tests scroll by simulated drags or by ScrollToCell and
 * compare the shown indices, row positions and provider calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A vertical list 400 high of 100-high rows, with a recorded provider.
class LoopListViewTest : public ::testing::Test {
 protected:
  // Each member below is built from ones above it, so the declaration order matters.
  Engine engine;
  RectTransform* canvas = uitest::MakeCanvas();
  RectTransform* view = uitest::MakeRect(canvas, "list", {100, 100}, {300, 400});
  RectTransform* content = RectTransform::Create("content", view);
  ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
  LoopListView* list = view->gameObject()->AddComponent<LoopListView>();
  std::vector<int> provided;

  void SetUp() override {
    view->gameObject()->AddComponent<RectMask2D>();
    // Content hangs from the view's top edge and stretches with its width. With the pivot at the
    // top, its height grows downwards as rows are counted in.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    RectTransform* row = RectTransform::Create("Row", view);
    row->SetAnchors({0, 1}, {1, 1});
    row->SetSizeDelta({0, 100});
    // The template is a child of the view, so it is kept inactive or it would show up as a row
    // itself.
    row->gameObject()->SetActive(false);
    list->itemTemplates.push_back(row);
    list->InitListView(100, [this](LoopListView& l, int index) {
      provided.push_back(index);
      // The name must match that of a template in itemTemplates. The item is renamed afterwards,
      // so its own name tells which index it shows.
      RectTransform* item = l.NewListViewItem("Row");
      item->gameObject()->SetName("Row" + std::to_string(index));
      return item;
    });
  }

  // Screen y of the top of the row showing `index`.
  float RowTop(int index) {
    Vec3 c[4];
    list->ShownItem(index)->GetWorldCorners(c);
    return c[1].y;
  }

  // One whole drag gesture starting inside the list; a positive dy pushes the content up, towards
  // higher indices.
  void Drag(float dy) {
    PointerEventData e;
    e.position = {200, 300};
    scroll->OnBeginDrag(e);
    e.position.y += dy;
    scroll->OnDrag(e);
    scroll->OnEndDrag(e);
  }
};

TEST_F(LoopListViewTest, ShowsTheRowsInViewAndReusesABoundedPoolWhileScrolling) {
  // The rows are there right after InitListView, before any step: 400 / 100 = 4.
  EXPECT_EQ(list->ShownIndices(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(content->size().y, 10000);
  EXPECT_FLOAT_EQ(RowTop(0), 500);  // the list's top edge
  EXPECT_FLOAT_EQ(RowTop(3), 200);

  engine.Step(1);
  for (int i = 0; i < 70; ++i) {  // 10500 pixels: past the 9600 there are to scroll
    Drag(150);                    // the player pushes the content up
    engine.Step(1);
  }
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0) << "clamped at the last row";
  ASSERT_EQ(list->ShownIndices(), (std::vector<int>{96, 97, 98, 99}));
  EXPECT_FLOAT_EQ(RowTop(99), 200);
  // Between rows the view touches five: at offset 150 it covers 150 to 550, which is rows 1 to 5.
  // The limit allows one more.
  EXPECT_LE(list->createdItemCount(), 6u) << "rows are recycled, not made per index";
  int active = 0;
  for (size_t i = 0; i < content->transform()->childCount(); ++i)
    active += content->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 4) << "pooled rows wait inactive";
}

TEST_F(LoopListViewTest, ScrollToCellAndRefreshCells) {
  list->ScrollToCell(50);
  EXPECT_EQ(list->ShownIndices(), (std::vector<int>{50, 51, 52, 53}));
  EXPECT_FLOAT_EQ(RowTop(50), 500);
  // The scroll offset becomes 5000 - 50 = 4950, so half of row 49 shows at the top and half of row
  // 53 at the bottom.
  list->ScrollToCell(50, 50);  // half a row below the top edge
  EXPECT_EQ(list->ShownIndices(), (std::vector<int>{49, 50, 51, 52, 53}));
  EXPECT_FLOAT_EQ(RowTop(50), 450);

  // Forgets the calls made while scrolling, so what follows is recorded by RefreshCells alone.
  provided.clear();
  list->RefreshCells();
  EXPECT_EQ(provided, (std::vector<int>{49, 50, 51, 52, 53}));

  // Two rows are shorter than the view, so the list has to return to its top from row 50.
  list->SetListItemCount(2);
  EXPECT_EQ(list->ShownIndices(), (std::vector<int>{0, 1}));
  EXPECT_EQ(content->size().y, 200);
}

}  // namespace
