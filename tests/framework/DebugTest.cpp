// Debug drawing of boxes and box casts: the corners, the cast's end and the lines it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DebugLines.h"
#include "framework/Debug.h"

using engine::Quaternion;
using engine::Vec3;
using game::Debug;

namespace {

// Compares by component with a tolerance, as the quarter turn goes through sin and cos and seldom
// lands on whole numbers.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// A quarter turn about z, counter-clockwise.
const Quaternion kQuarterTurn{0, 0, std::sin(engine::kPi / 4), std::cos(engine::kPi / 4)};

TEST(Debug, ABoxsBackCornersMirrorItsFrontOnesAndTurnWithIt) {
  Debug::Box box({10, 0, 0}, {1, 2, 3});
  ExpectNear(box.frontTopLeft(), {9, 2, -3}, "front top left");
  ExpectNear(box.backBottomRight(), {11, -2, 3}, "back bottom right mirrors front top left");
  ExpectNear(box.backTopRight(), {11, 2, 3}, "back top right mirrors front bottom left");

  Debug::Box turned({10, 0, 0}, {1, 2, 3}, kQuarterTurn);
  // (-1, 2) turned a quarter to the left is (-2, -1).
  ExpectNear(turned.frontTopLeft(), {8, -1, -3}, "turned front top left");
  // The offset (1, -2) turns to (2, 1), which added to the centre (10, 0) gives (12, 1); z is
  // untouched by a turn about z.
  ExpectNear(turned.backBottomRight(), {12, 1, 3}, "turned back bottom right");
  // Relative to the pivot the point is (1, 0), which turns to (0, 1); adding the pivot (2, 1) back
  // gives (2, 2).
  ExpectNear(Debug::RotatePointAroundPivot({3, 1, 0}, {2, 1, 0}, kQuarterTurn), {2, 2, 0},
             "a point turned about a pivot");
}

TEST(Debug, TheCastCentreGoesAlongTheUnitDirection) {
  ExpectNear(Debug::CastCenterOnCollision({1, 1, 0}, {0, 10, 0}, 3), {1, 4, 0}, "scaled direction");
  // The direction (3, 4) has length 5, so its unit vector (0.6, 0.8) times 5 adds (3, 4) to the
  // start.
  ExpectNear(Debug::CastCenterOnCollision({1, 1, 0}, {3, 4, 0}, 5), {4, 5, 0}, "diagonal");
  // A direction this short counts as zero, so the centre stays put instead of moving 5 along a
  // normalized sliver.
  ExpectNear(Debug::CastCenterOnCollision({1, 1, 0}, {0, 1e-6f, 0}, 5), {1, 1, 0}, "no direction");
}

TEST(Debug, BoxesAndCastsDrawTheirEdges) {
  engine::Engine e;
  const engine::Color red{1, 0, 0, 1};
  Debug::DrawBox({0, 0, 0}, {1, 1, 1}, Quaternion{}, red);
  ASSERT_EQ(engine::DebugLines::Lines().size(), 12u);
  for (const auto& line : engine::DebugLines::Lines()) {
    EXPECT_NEAR((line.to - line.from).Length(), 2, 1e-5f) << "every edge of a 2-unit cube";
    EXPECT_EQ(line.color, red);
  }
  // A frame drops the collected lines, so the next count starts from zero.
  e.Step(1);
  ASSERT_TRUE(engine::DebugLines::Lines().empty());

  Debug::DrawBoxCastBox({0, 0, 0}, {1, 1, 1}, Quaternion{}, {2, 0, 0}, 5, red);
  const auto& cast = engine::DebugLines::Lines();
  // Eight corner paths come first, then the twelve edges of each of the two boxes; the loop below
  // relies on that order.
  ASSERT_EQ(cast.size(), 8u + 12u + 12u);
  for (size_t i = 0; i < 8; ++i)
    ExpectNear(cast[i].to - cast[i].from, {5, 0, 0}, "a corner's path along the cast");
  e.Step(1);

  Debug::DrawBoxCastOnHit({0, 0, 0}, {1, 1, 1}, Quaternion{}, {0, -1, 0}, 2, red);
  ASSERT_EQ(engine::DebugLines::Lines().size(), 12u);
  // The centre moves to (0, -2, 0), and the first edge starts at the front top left corner: (-1,
  // -2 + 1, -1).
  ExpectNear(engine::DebugLines::Lines()[0].from, {-1, -1, -1}, "the box at the hit");
}

}  // namespace
