// Point and box overlap queries: exact rotated boxes, closed edges, creation order.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::BoxCollider2D;
using engine::Physics2D;
using engine::Vec2;
using physics_test::MakeBox;
using physics_test::Names;

namespace {

struct OverlapCase {
  const char* name;
  Vec2 colliderSize;
  float colliderAngle;  // the collider sits at the origin
  Vec2 queryCenter, querySize;
  float queryAngle;
  bool hit;
};

// Each pair is a hit and a miss 0.01 apart (touching counts as a hit). The 45-degree rows place
// the query where the bounds of the two boxes overlap, so only an exact test gets them right.
const OverlapCase kCases[] = {
    {"0deg overlap by 0.01", {1, 1}, 0, {0.98f, 0}, {0.98f, 0.98f}, 0, true},
    {"0deg edges touching", {1, 1}, 0, {0.99f, 0}, {0.98f, 0.98f}, 0, true},
    {"0deg neighbour cell misses by 0.01", {1, 1}, 0, {1.0f, 0}, {0.98f, 0.98f}, 0, false},
    {"45deg corner into face", {1, 1}, 45, {1.18710678f, 0}, {0.98f, 0.98f}, 0, true},
    {"45deg corner misses face", {1, 1}, 45, {1.20710678f, 0}, {0.98f, 0.98f}, 0, false},
    {"45deg face to corner", {1, 1}, 45, {0.59648232f, 0.59648232f}, {0.5f, 0.5f}, 0, true},
    {"45deg bounds only", {1, 1}, 45, {0.61062446f, 0.61062446f}, {0.5f, 0.5f}, 0, false},
    {"both 45deg overlap", {1, 1}, 45, {0.69296465f, 0.69296465f}, {0.98f, 0.98f}, 45, true},
    {"both 45deg apart", {1, 1}, 45, {0.70710678f, 0.70710678f}, {0.98f, 0.98f}, 45, false},
    {"90deg turns a wide box tall", {2, 1}, 90, {0, 1.48f}, {0.98f, 0.98f}, 0, true},
    {"90deg tall box ends below", {2, 1}, 90, {0, 1.5f}, {0.98f, 0.98f}, 0, false},
    {"90deg wide box no longer reaches", {2, 1}, 90, {1.0f, 0}, {0.98f, 0.98f}, 0, false},
    {"270deg tall box from below", {2, 1}, 270, {0, -1.48f}, {0.98f, 0.98f}, 0, true},
    {"90deg query box turned wide", {1, 1}, 0, {1.98f, 0}, {0.5f, 2.98f}, 90, true},
    {"90deg query box just short", {1, 1}, 0, {2.0f, 0}, {0.5f, 2.98f}, 90, false},
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class RotatedOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(RotatedOverlap, MatchesTheExactShapes) {
  engine::Engine e;
  const OverlapCase& c = GetParam();
  BoxCollider2D* box = MakeBox("box", {0, 0}, c.colliderSize, c.colliderAngle);
  std::vector<BoxCollider2D*> expected;
  if (c.hit) expected.push_back(box);
  EXPECT_EQ(Physics2D::OverlapBoxAll(c.queryCenter, c.querySize, c.queryAngle), expected);
  EXPECT_EQ(Physics2D::OverlapBox(c.queryCenter, c.querySize, c.queryAngle), c.hit ? box : nullptr);
  // A zero-travel box cast is the same question.
  EXPECT_EQ(Physics2D::BoxCastAll(c.queryCenter, c.querySize, c.queryAngle, {0, 0}).size(),
            c.hit ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, RotatedOverlap, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(OverlapPoint, ReportsInCreationOrderWhateverTheHashOrder) {
  engine::Engine e;
  auto* a = MakeBox("a", {0, 0}, {2, 2});
  auto* b = MakeBox("b", {0.5f, 0}, {2, 2});
  auto* c = MakeBox("c", {-0.5f, 0}, {2, 2});
  MakeBox("far", {10, 0}, {2, 2});
  physics_test::ReinsertLast(a);
  physics_test::ReinsertLast(b);

  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), a);
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {0.1f, 0.1f}, 30)),
            (std::vector<std::string>{"a", "b", "c"}));
  a->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), b);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
  (void)c;
}

TEST(OverlapPoint, EdgesAndCornersAreInside) {
  engine::Engine e;
  auto* a = MakeBox("a", {0, 0}, {2, 2});
  auto* turned = MakeBox("turned", {10, 0}, {2, 2}, 45);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), a);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), a);
  EXPECT_EQ(Physics2D::OverlapPoint({1.001f, 0}), nullptr);
  // The turned box's corner lies at sqrt(2) along x.
  EXPECT_EQ(Physics2D::OverlapPoint({11.41f, 0}), turned);
  EXPECT_EQ(Physics2D::OverlapPoint({11.42f, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({10.8f, 0.8f}), nullptr);  // inside its bounds, outside the box
}

TEST(OverlapBox, BackpackCellProbeFindsOnlyItsCell) {
  engine::Engine e;
  // A 3 x 3 lattice of unit cells; a 0.98 probe on a cell centre must not see the neighbours.
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y)
      MakeBox("cell" + std::to_string(x) + std::to_string(y), Vec2(x, y), {1, 1});
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({1, 1}, {0.98f, 0.98f}, 0)),
            (std::vector<std::string>{"cell11"}));
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({1, 1}, {0.98f, 0.98f}, 90)),
            (std::vector<std::string>{"cell11"}));
  // A full-size probe touches all eight neighbours as well.
  EXPECT_EQ(Physics2D::OverlapBoxAll({1, 1}, {1, 1}, 0).size(), 9u);
}

TEST(OverlapQueries, RefuseNumbersThatAreNotFinite) {
  engine::Engine e;
  MakeBox("a", {0, 0}, {2, 2});
  engine::Log::StartCapture();
  EXPECT_EQ(Physics2D::OverlapPoint({NAN, 0}), nullptr);
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {INFINITY, 1}, 0).empty());
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, NAN).empty());
  auto lines = engine::Log::StopCapture();
  EXPECT_EQ(lines.size(), 3u);
}

TEST(OverlapQueries, NeedARunningEngine) {
  EXPECT_THROW(Physics2D::OverlapPoint({0, 0}), std::logic_error);
}

}  // namespace
