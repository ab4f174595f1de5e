// Ray casts and box casts: hits from inside, distances, normals, contact points and ordering.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::BoxCollider2D;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vec2;
using physics_test::MakeBox;

namespace {

// Keeps the order of the hits, so one comparison checks both what was hit and in which order.
std::vector<std::string> HitNames(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> out;
  for (auto& h : hits) out.push_back(h.collider->gameObject()->name());
  return out;
}

void ExpectNear(Vec2 actual, Vec2 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

class RayFromInside : public ::testing::Test {
 protected:
  // Declared first, as members are built in this order and the boxes below need a running engine.
  // They span x from -1 to 1 and from 4 to 6.
  engine::Engine e;
  BoxCollider2D* inner = MakeBox("inner", {0, 0}, {2, 2});
  BoxCollider2D* ahead = MakeBox("ahead", {5, 0}, {2, 2});
};

TEST_F(RayFromInside, ReportsTheContainingColliderAtDistanceZeroThenTheNext) {
  // The direction has length 2, yet distances come out in world units: the face at x = 4 is 3.5
  // from the origin at 0.5, and 3.5 of 10 is the fraction 0.35.
  auto hits = Physics2D::RaycastAll({0.5f, 0}, {2, 0}, 10);  // direction is normalised
  ASSERT_EQ(HitNames(hits), (std::vector<std::string>{"inner", "ahead"}));
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, Vec2(0.5f, 0));
  // From inside there is no face to report, so the normal points back against the ray.
  EXPECT_EQ(hits[0].normal, Vec2(-1, 0));
  EXPECT_EQ(hits[0].fraction, 0);
  EXPECT_FLOAT_EQ(hits[1].distance, 3.5f);
  ExpectNear(hits[1].point, {4, 0});
  EXPECT_EQ(hits[1].normal, Vec2(-1, 0));
  EXPECT_FLOAT_EQ(hits[1].fraction, 0.35f);

  RaycastHit2D first = Physics2D::Raycast({0.5f, 0}, {1, 0});
  ASSERT_TRUE(first);
  EXPECT_EQ(first.collider, inner);
}

TEST_F(RayFromInside, ZeroLengthRayAsksWhatContainsThePoint) {
  // Spans x from 0 to 2, so the point at 0.5 lies in this box and in "inner". Both are at distance
  // 0, and the older one comes first.
  auto* overlapping = MakeBox("overlapping", {1, 0}, {2, 2});
  // Two ways to ask for no travel: no direction with an endless distance, and a real direction
  // with distance 0. They must agree.
  for (auto [dir, dist] :
       {std::pair{Vec2(0, 0), Physics2D::kInfinity}, std::pair{Vec2(1, 0), 0.0f}}) {
    auto hits = Physics2D::RaycastAll({0.5f, 0}, dir, dist);
    ASSERT_EQ(HitNames(hits), (std::vector<std::string>{"inner", "overlapping"}));
    for (auto& h : hits) {
      EXPECT_EQ(h.distance, 0);
      EXPECT_EQ(h.point, Vec2(0.5f, 0));
    }
  }
  EXPECT_TRUE(Physics2D::RaycastAll({3, 3}, {0, 0}, 0).empty());
  (void)overlapping;
}

TEST_F(RayFromInside, StopsAtItsDistanceAndLooksOnlyForward) {
  // The face of "ahead" is exactly 3.5 away, so 3.49 misses it and 3.5 still counts: the limit
  // itself is included.
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({0.5f, 0}, {1, 0}, 3.49f)),
            (std::vector<std::string>{"inner"}));
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({0.5f, 0}, {1, 0}, 3.5f)),
            (std::vector<std::string>{"inner", "ahead"}));
  // Starts left of "inner" and looks further left, so the box lies behind the ray.
  EXPECT_FALSE(Physics2D::Raycast({-2, 0}, {-1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 3}, {1, 0}));  // passes above both
  // A negative distance is no travel: only what contains the origin.
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({0.5f, 0}, {1, 0}, -4)),
            (std::vector<std::string>{"inner"}));
}

TEST(Raycast, EntersTurnedBoxThroughItsFace) {
  engine::Engine e;
  // A square turned 45 degrees with corners at (4,0), (5,1), (6,0), (5,-1).
  MakeBox("diamond", {5, 0}, {std::sqrt(2.0f), std::sqrt(2.0f)}, 45);
  // The upper left edge runs from (4, 0) to (5, 1), so at y = 0.5 the ray meets it at x = 4.5. The
  // normal is square to that edge, not to the box's bounds.
  RaycastHit2D h = Physics2D::Raycast({0, 0.5f}, {1, 0});
  ASSERT_TRUE(h);
  EXPECT_NEAR(h.distance, 4.5f, 1e-4f);
  ExpectNear(h.point, {4.5f, 0.5f});
  ExpectNear(h.normal, {-std::sqrt(0.5f), std::sqrt(0.5f)});
  EXPECT_EQ(h.fraction, 0);  // infinite ray
  // The top corner is at y = 1, so the ray passes just above it, though still close to the box.
  EXPECT_FALSE(Physics2D::Raycast({0, 1.01f}, {1, 0}));
}

TEST(Raycast, NearestFirstWithTiesInCreationOrder) {
  engine::Engine e;
  // The two tied boxes differ in height but share a left face at x = 2.5, so the ray along y = 0
  // meets both at the same distance.
  auto* tieFirst = MakeBox("tieFirst", {3, 0.25f}, {1, 1});
  MakeBox("tieSecond", {3, 0}, {1, 1});
  MakeBox("far", {8, 0}, {1, 1});
  MakeBox("near", {1.5f, 0}, {1, 1});
  // Moves the older box in the collider order, so the tie has to be settled by when the boxes were
  // created and not by where they are stored.
  physics_test::ReinsertLast(tieFirst);
  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
  EXPECT_EQ(HitNames(hits), (std::vector<std::string>{"near", "tieFirst", "tieSecond", "far"}));
  // Exact equality on purpose: a rounding difference would order the two by distance and leave the
  // tie rule untested.
  EXPECT_EQ(hits[1].distance, hits[2].distance);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject()->name(), "near");
  // From the other side the order turns round.
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({20, 0}, {-1, 0})),
            (std::vector<std::string>{"far", "tieFirst", "tieSecond", "near"}));
}

TEST(Raycast, LongDiagonalRayFindsFarColliders) {
  engine::Engine e;
  // Colliders spread along a diagonal; the ray crosses many hash cells between them. The
  // fillers off the ray make walking those cells cheaper than looking at every collider.
  for (int i = 0; i < 100; ++i) MakeBox("filler", Vec2(i, -50), {0.5f, 0.5f});
  for (int i = 1; i <= 5; ++i)
    MakeBox("d" + std::to_string(i), Vec2(i * 17.0f, i * 11.0f), {0.2f, 0.2f});
  // The boxes lie about 20.25 apart along this direction, which puts "d4" near 81 and "d5" near
  // 101, just out of reach of the first ray.
  Vec2 dir = Vec2(17, 11).Normalized();
  auto hits = Physics2D::RaycastAll({0, 0}, dir, 100);
  EXPECT_EQ(HitNames(hits),
            (std::vector<std::string>{"d1", "d2", "d3", "d4"}));  // d5 lies beyond 100
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({0, 0}, dir)),
            (std::vector<std::string>{"d1", "d2", "d3", "d4", "d5"}));
}

TEST(BoxCast, SweepsToTheFirstContact) {
  engine::Engine e;
  MakeBox("wall", {3, 0}, {1, 1});
  RaycastHit2D h = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10);
  ASSERT_TRUE(h);
  // The cast box leads with its face at 0.5 and the wall begins at 2.5, so it travels 2, and 2 of
  // 10 is 0.2. The reported point lies on the wall and not at the box's centre.
  EXPECT_FLOAT_EQ(h.distance, 2);
  EXPECT_FLOAT_EQ(h.fraction, 0.2f);
  ExpectNear(h.point, {2.5f, 0});
  EXPECT_EQ(h.normal, Vec2(-1, 0));
  // Stops 0.01 short of contact; the next cast moves away from the wall.
  EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 1.99f));
  EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {-1, 0}, 10));
}

TEST(BoxCast, TurnedBoxLeadsWithItsCorner) {
  engine::Engine e;
  MakeBox("wall", {3.5f, 0}, {1, 4});
  RaycastHit2D h = Physics2D::BoxCast({0, 0}, {1, 1}, 45, {1, 0});
  ASSERT_TRUE(h);
  // Turned by 45 degrees, the unit box reaches sqrt(0.5) ahead of its centre, about 0.707 instead
  // of 0.5. The wall's face is at x = 3.
  EXPECT_NEAR(h.distance, 3 - std::sqrt(0.5f), 1e-4f);
  ExpectNear(h.point, {3, 0});
  EXPECT_EQ(h.normal, Vec2(-1, 0));
}

TEST(BoxCast, CornerGrazeCountsAsContact) {
  engine::Engine e;
  MakeBox("corner", {2, 0}, {1, 1});
  MakeBox("missed", {3, 0}, {1, 1});
  // A unit box moving diagonally touches "corner" only at one point: (1.5, 0.5) after sqrt(2).
  auto hits = Physics2D::BoxCastAll({0, 0}, {1, 1}, 0, {1, 1}, 10);
  // After moving 1 along both axes the boxes share just the corner point; earlier they are apart
  // in x, later in y. "missed" begins one unit further right, and by then the cast box is too high
  // to touch it.
  ASSERT_EQ(HitNames(hits), (std::vector<std::string>{"corner"}));
  EXPECT_NEAR(hits[0].distance, std::sqrt(2.0f), 1e-4f);
  ExpectNear(hits[0].point, {1.5f, 0.5f});
}

TEST(BoxCast, OverlapAtTheStartComesFirstAtDistanceZero) {
  engine::Engine e;
  MakeBox("ahead", {4, 0}, {1, 1});
  MakeBox("further", {7, 0}, {1, 1});
  // Spans x from 0.3 to 1.3, while the cast box starts out covering -0.5 to 0.5. Being created
  // last, it can come first only because of its distance.
  MakeBox("under", {0.8f, 0}, {1, 1});  // created last, overlapped by the cast box at the start
  auto hits = Physics2D::BoxCastAll({0, 0}, {1, 1}, 0, {1, 0}, 10);
  ASSERT_EQ(HitNames(hits), (std::vector<std::string>{"under", "ahead", "further"}));
  EXPECT_EQ(hits[0].distance, 0);
  ExpectNear(hits[0].point, {0.3f, 0});  // the point of "under" nearest the cast's centre
  EXPECT_EQ(hits[0].normal, Vec2(-1, 0));
  // The face at 3.5 less the half width 0.5 gives 3, and for "further" 6.5 less 0.5 gives 6.
  EXPECT_FLOAT_EQ(hits[1].distance, 3);
  EXPECT_FLOAT_EQ(hits[2].distance, 6);
}

TEST(BoxCast, WithoutTravelReportsOverlapsInCreationOrder) {
  engine::Engine e;
  auto* a = MakeBox("a", {0, 0}, {1, 1});
  MakeBox("b", {0.4f, 0.4f}, {1, 1}, 30);
  MakeBox("c", {-0.4f, 0}, {1, 1});
  MakeBox("away", {2, 0}, {1, 1});
  // With the distances equal, the order has to come from creation even after "a" is put back last.
  physics_test::ReinsertLast(a);
  std::vector<std::string> expected{"a", "b", "c"};
  // A zero direction, a zero distance and the plain overlap query must give the same list. The box
  // reaches 0.49 from the origin, far from "away", which begins at 1.5.
  EXPECT_EQ(HitNames(Physics2D::BoxCastAll({0, 0}, {0.98f, 0.98f}, 0, {0, 0})), expected);
  EXPECT_EQ(HitNames(Physics2D::BoxCastAll({0, 0}, {0.98f, 0.98f}, 0, {0, 1}, 0)), expected);
  EXPECT_EQ(physics_test::Names(Physics2D::OverlapBoxAll({0, 0}, {0.98f, 0.98f}, 0)), expected);
  for (auto& h : Physics2D::BoxCastAll({0, 0}, {0.98f, 0.98f}, 0, {0, 0})) EXPECT_EQ(h.distance, 0);
}

TEST(Casts, RefuseNumbersThatAreNotFinite) {
  engine::Engine e;
  // The casts below start inside this box and would hit it at distance 0, so an empty answer can
  // come only from the refusal.
  MakeBox("a", {0, 0}, {2, 2});
  engine::Log::StartCapture();
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {NAN, 1}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, NAN));
  EXPECT_TRUE(Physics2D::BoxCastAll({0, 0}, {1, 1}, INFINITY, {1, 0}).empty());
  // One log entry for each of the three refused calls: a bad direction, a bad distance and a bad
  // angle.
  EXPECT_EQ(engine::Log::StopCapture().size(), 3u);
}

}  // namespace
