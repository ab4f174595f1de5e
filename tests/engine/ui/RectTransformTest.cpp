/*
 * Checks how anchors, pivot, size delta and anchored position combine into a rect and a transform
 * position, and how changes on one side carry over to the other. Most tests work below a 400 x 200
 * parent without a canvas, so positions count from the parent's middle. The last test uses an
 * overlay canvas to show that world corners are then screen pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"

using namespace engine;
using uitest::ExpectNear;

namespace {

// Size is the anchor span plus sizeDelta. The "left column" spans 0 by 200, so its size is 0 + 60
// by 200 - 40 = 160; its pivot sits at x = -200 + 15 = -185.
struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Measured from the rect's own pivot, so the lower-left corner is minus pivot times size.
  Rect rect;      // expected local rect
  // Measured from the parent's pivot, which here is its middle.
  Vec2 localPos;  // expected Transform local position
};

// The parent is 400 x 200 with its pivot in the middle, so its rect spans -200..200, -100..100.
const AnchorCase kAnchorCases[] = {
    {"centre point",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {100, 50},
     {-50, -25, 100, 50},
     {10, 20}},
    {"lower-left point", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {0, 0, 100, 50}, {-195, -95}},
    {"upper-right point",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {50, 50},
     {-50, -50, 50, 50},
     {190, 90}},
    {"full stretch with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -10},
     {-190, -95, 380, 190},
     {0, 0}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {-200, -40, 400, 40}, {0, 90}},
    {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {15, 0}, {60, -40}, {0, -80, 60, 160}, {-185, 0}},
};

class RectTransformTest : public ::testing::Test {
 protected:
  Engine engine;
  RectTransform* parent = nullptr;
  void SetUp() override {
    parent = RectTransform::Create("parent");
    parent->SetSizeDelta({400, 200});
  }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndLocalPosition) {
  for (const AnchorCase& c : kAnchorCases) {
    RectTransform* rt = RectTransform::Create(c.name, parent);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    // The rect must match exactly, while the transform position is compared with a tolerance.
    EXPECT_EQ(rt->rect(), c.rect) << c.name;
    ExpectNear(rt->transform()->localPosition(), c.localPos, c.name);
    EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition) << c.name;
  }
}

TEST_F(RectTransformTest, ResizingTheParentKeepsAnchoredPositionsBelowIt) {
  RectTransform* child = RectTransform::Create("child", parent);
  child->SetAnchors({1, 0.5f}, {1, 0.5f});
  child->SetAnchoredPosition({-10, 0});
  RectTransform* grandchild = RectTransform::Create("grandchild", child);
  grandchild->SetAnchors({0, 0}, {1, 1});  // stretches with the child
  grandchild->SetSizeDelta({0, 0});
  // Sizes change after the grandchild is attached, so its stretched rect has to follow without
  // being touched itself.
  child->SetSizeDelta({50, 50});
  parent->SetSizeDelta({600, 200});
  // The right edge is now at 300, and the anchored offset of -10 gives 290.
  ExpectNear(child->transform()->localPosition(), {290, 0}, "child follows the right edge");
  EXPECT_EQ(child->anchoredPosition(), Vec2(-10, 0));
  EXPECT_EQ(grandchild->rect(), (Rect{-25, -25, 50, 50}));
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
  RectTransform* child = RectTransform::Create("child", parent);
  child->SetAnchors({0, 0}, {0, 0});
  child->SetAnchoredPosition({30, 40});
  // The anchor is the parent's lower-left corner, (-200, -100), so a local position of (-100, -50)
  // reads back as an anchored position of (100, 50).
  child->transform()->SetLocalPosition({-100, -50, 0});  // a tween or a re-parent would do this
  EXPECT_EQ(child->anchoredPosition(), Vec2(100, 50));

  RectTransform* other = RectTransform::Create("other", parent);
  other->transform()->SetPosition({10, 10, 0});
  other->transform()->SetParent(child->transform(), true);  // keeps its world place
  ExpectNear(other->transform()->position(), {10, 10, 0}, "re-parented rect");
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
  RectTransform* rt = RectTransform::Create("stretched", parent);
  rt->SetAnchors({0, 0}, {1, 1});
  // The offsets run from the anchor corners to the rect's corners, so a positive minimum and a
  // negative maximum both move inwards: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  EXPECT_EQ(rt->size(), Vec2(360, 140));
  Vec3 c[4];
  rt->GetWorldCorners(c);
  ExpectNear(c[0], {-190, -80, 0}, "lower-left edge kept 10, 20 in");
  ExpectNear(c[2], {170, 60, 0}, "upper-right edge kept 30, 40 in");
  EXPECT_EQ(rt->offsetMin(), Vec2(10, 20));
  EXPECT_EQ(rt->offsetMax(), Vec2(-30, -40));

  // The anchors stay stretched over the parent's 400, so a width of 100 is stored as 100 - 400 =
  // -300.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_EQ(rt->size().x, 100);
  EXPECT_EQ(rt->sizeDelta().x, -300);
}

TEST(RectTransformCorners, WorldCornersAreInCanvasPixelsAndFollowRotation) {
  Engine engine;
  RectTransform* canvas = uitest::MakeCanvas();
  EXPECT_EQ(canvas->size(), Vec2(1080, 1920));
  ExpectNear(canvas->transform()->position(), {540, 960, 0}, "overlay canvas centre");

  // MakeRect places the rect by its lower-left corner, which is also its pivot, so that corner
  // stays put in the rotation below.
  RectTransform* rt = uitest::MakeRect(canvas, "box", {100, 200}, {300, 100});
  ExpectNear(rt->transform()->position(), {100, 200, 0}, "pivot in screen pixels");
  Vec3 c[4];
  rt->GetWorldCorners(c);
  // Bottom-left, top-left, top-right, bottom-right.
  ExpectNear(c[0], {100, 200, 0}, "BL");
  ExpectNear(c[1], {100, 300, 0}, "TL");
  ExpectNear(c[2], {400, 300, 0}, "TR");
  ExpectNear(c[3], {400, 200, 0}, "BR");

  // An offset (x, y) from the pivot becomes (-y, x): the top right at (300, 100) goes to (-100,
  // 300), which is (0, 500) on screen. The array keeps the rect's own corner order instead of
  // sorting by screen position.
  rt->transform()->SetLocalRotation(90);  // about the pivot, counter-clockwise
  rt->GetWorldCorners(c);
  ExpectNear(c[0], {100, 200, 0}, "rotated BL");
  ExpectNear(c[1], {0, 200, 0}, "rotated TL");
  ExpectNear(c[2], {0, 500, 0}, "rotated TR");
  ExpectNear(c[3], {100, 500, 0}, "rotated BR");
}

}  // namespace
