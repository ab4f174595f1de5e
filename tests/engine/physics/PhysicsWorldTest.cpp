// The world behind the queries: no stale hash after moves, no ghosts after destruction, and the
// hash finding exactly what a look at every collider finds, at any cell size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::OrientedBox;
using engine::Physics2D;
using engine::PhysicsWorld;
using engine::RaycastHit2D;
using engine::Vec2;
using physics_test::MakeBox;

namespace {

// Checks that physics queries reflect the scene as it is at the moment of the call, whatever
// moved, was resized, disabled, destroyed or created just before. The first tests change one thing
// at a time and query again without stepping the engine; the later ones repeat box queries to
// exercise remembered answers, and compare the spatial hash with a plain scan over the colliders
// in random scenes. Results are compared in order as well as in content: overlaps come in creation
// order, casts by distance with ties in creation order.
TEST(SameCall, QueriesSeeMovesMadeJustBefore) {
  engine::Engine e;
  auto* c = MakeBox("mover", {0, 0}, {1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);

  c->transform()->SetPosition({5, 5, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), c);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::Raycast({0, 5}, {1, 0}).collider, c);

  c->transform()->SetLocalRotation(45);
  EXPECT_EQ(Physics2D::OverlapPoint({5.7f, 5}), c);  // a corner now points along x
  c->SetSize({4, 0.2f});
  // The box now reaches 2 along the diagonal, and this point lies 1.4 * sqrt(2), about 1.98, from
  // its centre.
  EXPECT_EQ(Physics2D::OverlapPoint({6.4f, 6.4f}), c);
  c->SetOffset({10, 0});
  // The offset is in the object's own frame, so 10 along its turned x axis moves the box to about
  // (12.07, 12.07).
  EXPECT_EQ(Physics2D::OverlapPoint({5 + 10 * std::sqrt(0.5f), 5 + 10 * std::sqrt(0.5f)}), c);
  EXPECT_EQ(Physics2D::OverlapPoint({6.4f, 6.4f}), nullptr);
}

TEST(SameCall, QueriesFollowParentsAndReparenting) {
  engine::Engine e;
  auto* parent = GameObject::Create("parent");
  auto* child = MakeBox("child", {2, 0}, {1, 1}, 0, parent->transform());
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), child);

  parent->transform()->SetLocalRotation(90);
  // A quarter turn of the parent carries the child's local (2, 0) to (0, 2) although the child's
  // own transform was not touched.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), child);
  parent->transform()->SetPosition({10, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({10, 2}), child);
  parent->transform()->SetLocalScale({3, 3, 1});
  // The scale stretches the child's offset as well as its box: 2 * 3 = 6 above the parent.
  EXPECT_EQ(Physics2D::OverlapPoint({10, 6}), child);
  EXPECT_EQ(Physics2D::OverlapPoint({11.4f, 6}), child);  // three units wide now

  auto* other = GameObject::Create("other");
  other->transform()->SetPosition({-20, 0, 0});
  child->transform()->SetParent(other->transform(), false);  // keeps local (2, 0)
  EXPECT_EQ(Physics2D::OverlapPoint({-18, 0}), child);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 6}), nullptr);
}

TEST(SameCall, ObjectsCreatedInTheCallAreFoundAtOnce) {
  engine::Engine e;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  auto* c = MakeBox("new", {0, 0}, {1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);
  auto* g = GameObject::Create("byName");
  // Creation by type name must register the collider with the world just as AddComponent does.
  auto* named = dynamic_cast<BoxCollider2D*>(g->AddComponentByName("BoxCollider2D"));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<BoxCollider2D*>{c, named}));
}

// Two overlapping boxes around the origin, of which the tests hide or remove the first. The second
// stays in place, so a query that wrongly came back empty would be noticed too. The engine is
// declared first because members are initialised in order and the boxes are built in its world.
class Visibility : public ::testing::Test {
 protected:
  engine::Engine e;
  BoxCollider2D* box = MakeBox("box", {0, 0}, {1, 1});
  BoxCollider2D* other = MakeBox("other", {0.2f, 0}, {1, 1});

  // Asks for the box by point, by ray and by a box cast of zero travel, and expects the three to
  // agree. A test can then rely on one answer for all the query kinds.
  bool BoxSeen() {
    auto all = Physics2D::OverlapPointAll({0, 0});
    bool byPoint = std::find(all.begin(), all.end(), box) != all.end();
    bool byRay = false;
    for (auto& h : Physics2D::RaycastAll({-5, 0}, {1, 0})) byRay |= h.collider.Get() == box;
    bool byCast = false;
    for (auto& h : Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {0, 0}))
      byCast |= h.collider.Get() == box;
    EXPECT_EQ(byPoint, byRay);
    EXPECT_EQ(byPoint, byCast);
    return byPoint;
  }
};

TEST_F(Visibility, DestroyedObjectVanishesBeforeTheEndOfTheFrame) {
  // Destroy takes effect for queries at once, but the object is freed only in the next Step; both
  // moments are checked.
  engine::Destroy(box->gameObject());
  EXPECT_FALSE(BoxSeen());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), other);
  e.Step(1);  // freed now; the world must have let go of it
  EXPECT_FALSE(BoxSeen());
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<BoxCollider2D*>{other}));
}

TEST_F(Visibility, DestroyedComponentVanishesWhileItsObjectLives) {
  engine::Ref<GameObject> owner = box->gameObject();
  engine::Destroy(box);
  EXPECT_FALSE(BoxSeen());
  e.Step(1);
  // Only the collider was destroyed; the object that carried it must survive the step.
  EXPECT_TRUE(owner);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<BoxCollider2D*>{other}));
}

TEST_F(Visibility, DestroyImmediateVanishes) {
  engine::DestroyImmediate(box->gameObject());
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<BoxCollider2D*>{other}));
  // Stepping afterwards shows that no leftover work at the end of the frame brings the box back or
  // upsets the other one.
  e.Step(1);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<BoxCollider2D*>{other}));
}

TEST_F(Visibility, DisabledAndInactiveAreSkippedUntilBack) {
  box->SetEnabled(false);
  EXPECT_FALSE(BoxSeen());
  box->SetEnabled(true);
  EXPECT_TRUE(BoxSeen());

  auto* parent = GameObject::Create("parent");
  box->transform()->SetParent(parent->transform());
  // The box itself stays enabled here; it must vanish because an ancestor is inactive.
  parent->SetActive(false);
  EXPECT_FALSE(BoxSeen());
  parent->SetActive(true);
  EXPECT_TRUE(BoxSeen());
}

TEST_F(Visibility, FreedSlotsAreReusedWithoutGhosts) {
  engine::Destroy(box->gameObject());
  e.Step(1);
  // The new box lies far from the old place, so an entry left in the hash for the freed collider
  // would show up as a wrong hit at the origin.
  auto* replacement = MakeBox("replacement", {30, 30}, {1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({30, 30}), replacement);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<BoxCollider2D*>{other}));
}

// The world remembers box answers; asking the same box again after each change must still see
// the change.
TEST(PhysicsWorld, ARepeatedBoxQueryFollowsEveryChange) {
  engine::Engine e;
  auto* a = MakeBox("a", {0, 0}, {1, 1});
  auto* b = MakeBox("b", {0.8f, 0}, {1, 1});
  auto* parent = GameObject::Create("parent");
  b->transform()->SetParent(parent->transform());
  engine::Ref<BoxCollider2D> c;
  struct Step {
    const char* change;
    std::function<void()> make;
    std::vector<std::string> found;
  };
  // The steps run in order and each builds on the state left by the one before, so they cannot be
  // reordered or dropped alone. The query box covers x 0.25 to 0.75 and y -0.25 to 0.25; a starts
  // at -0.5 to 0.5 and b at 0.3 to 1.3, so both are found at first.
  const Step steps[] = {
      {"nothing", [] {}, {"a", "b"}},
      {"a moved away",
       [&] {
         a->transform()->SetPosition({5, 0, 0});
       },
       {"b"}},
      {"a grown back over",
       [&] {
         // Still centred at x 5, but 12 wide it spans -1 to 11 and covers the query again.
         a->SetSize({12, 1});
       },
       {"a", "b"}},
      {"b disabled", [&] { b->SetEnabled(false); }, {"a"}},
      {"b enabled", [&] { b->SetEnabled(true); }, {"a", "b"}},
      {"b's parent moved",
       [&] {
         // Moves b through its parent only, so a remembered answer has to notice changes further
         // up the hierarchy.
         parent->transform()->SetPosition({0, 3, 0});
       },
       {"a"}},
      {"b's parent back",
       [&] {
         parent->transform()->SetPosition({0, 0, 0});
       },
       {"a", "b"}},
      {"c added",
       [&] {
         c = MakeBox("c", {0.5f, 0}, {0.1f, 0.1f});
       },
       {"a", "b", "c"}},
      {"c destroyed", [&] { engine::Destroy(c.Get()); }, {"a", "b"}},
      {"c freed", [&] { e.Step(1); }, {"a", "b"}},
      {"a gone at once", [&] { engine::DestroyImmediate(a->gameObject()); }, {"b"}},
      {"a freed, d in its slot",
       [&] {
         // The step frees a before d is created, which makes its slot available. The result must
         // list b before d, by creation and not by slot.
         e.Step(1);
         MakeBox("d", {0.5f, 0.2f}, {1, 1});
       },
       {"b", "d"}},
  };
  for (const Step& step : steps) {
    step.make();
    // The first ask follows the change; the second repeats it with nothing changed, when a
    // remembered answer can be used. Both must match.
    for (int ask = 0; ask < 2; ++ask) {
      const auto found = Physics2D::OverlapBoxAll({0.5f, 0}, {0.5f, 0.5f}, 0);
      EXPECT_EQ(physics_test::Names(found), step.found) << step.change << ", ask " << ask;
      BoxCollider2D* first = Physics2D::OverlapBox({0.5f, 0}, {0.5f, 0.5f}, 0);
      EXPECT_EQ(first, found.empty() ? nullptr : found.front()) << step.change;
    }
  }
}

// Thousands of different boxes asked twice over, far more than the world remembers at a time.
TEST(PhysicsWorld, ManyDifferentBoxQueriesStayRight) {
  engine::Engine e;
  auto* left = MakeBox("left", {-5, 0}, {10, 1});
  auto* right = MakeBox("right", {5, 0}, {10, 1});
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 3000; ++i) {
      // The probes are 19 / 3000, about 0.0063, apart, and i = 1500 lands exactly on 0, where the
      // two boxes meet. The 0.001 tolerance below therefore lets only that probe expect both.
      const float x = -9.5f + 19.0f * static_cast<float>(i) / 3000;
      std::vector<BoxCollider2D*> want;  // both where the two meet
      if (x <= 0.001f) want.push_back(left);
      if (x >= -0.001f) want.push_back(right);
      ASSERT_EQ(Physics2D::OverlapBoxAll({x, 0}, {0.001f, 0.001f}, 0), want)
          << "round " << round << ", x " << x;
    }
}

TEST(PhysicsWorld, RefusesBadCellSizes) {
  engine::Engine e;
  PhysicsWorld* w = e.GetSystem<PhysicsWorld>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w, PhysicsWorld::Current());
  EXPECT_EQ(w->cellSize(), 1.0f);
  engine::Log::StartCapture();
  EXPECT_FALSE(w->SetCellSize(0));
  EXPECT_FALSE(w->SetCellSize(-1));
  // NaN needs its own attention: it compares false with everything, so a test for \"zero or less\"
  // alone would accept it.
  EXPECT_FALSE(w->SetCellSize(NAN));
  EXPECT_EQ(engine::Log::StopCapture().size(), 3u);
  // A refused size leaves the old one in force.
  EXPECT_EQ(w->cellSize(), 1.0f);
}

// Random scenes, queried through the hash and by testing every collider one by one; the two must
// agree exactly, in content and order, before and after half the scene moves.
class AgreesWithPlainScan : public ::testing::TestWithParam<float> {
 protected:
  static float R(float lo, float hi) { return engine::Random::Range(lo, hi); }
  static Vec2 RandomPoint() { return {R(-12, 12), R(-12, 12)}; }

  std::vector<BoxCollider2D*> All() {
    return engine::World::FindObjectsOfType<BoxCollider2D>();  // active ones, in creation order
  }
  // Reads the colliders from the World and tests each box directly, so the expected answer does
  // not depend on the hash.
  std::vector<BoxCollider2D*> ScanOverlap(const OrientedBox& q) {
    std::vector<BoxCollider2D*> out;
    for (auto* c : All())
      if (c->WorldBox().Overlaps(q)) out.push_back(c);
    return out;
  }
  std::vector<BoxCollider2D*> ScanRay(Vec2 o, Vec2 d, float dist) {
    std::vector<std::pair<float, BoxCollider2D*>> hits;
    for (auto* c : All()) {
      float t;
      Vec2 n;
      if (c->WorldBox().Raycast(o, d, dist, t, n)) hits.push_back({t, c});
    }
    // A stable sort keeps creation order among equal distances, which is the order the queries
    // promise. Overlapping boxes often tie at distance 0 when the ray starts inside them.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<BoxCollider2D*> out;
    for (auto& h : hits) out.push_back(h.second);
    return out;
  }
  // Moves the query box against each collider in turn and orders the hits as ScanRay does, by
  // distance and then by creation.
  std::vector<BoxCollider2D*> ScanSweep(const OrientedBox& q, Vec2 d, float dist) {
    std::vector<std::pair<float, BoxCollider2D*>> hits;
    for (auto* c : All()) {
      OrientedBox::SweepHit h;
      if (q.Sweep(c->WorldBox(), d, dist, h)) hits.push_back({h.distance, c});
    }
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<BoxCollider2D*> out;
    for (auto& h : hits) out.push_back(h.second);
    return out;
  }
  static std::vector<BoxCollider2D*> Colliders(const std::vector<RaycastHit2D>& hits) {
    std::vector<BoxCollider2D*> out;
    for (auto& h : hits) out.push_back(h.collider.Get());
    return out;
  }

  // Draws random boxes, points, rays and sweeps and compares each query with its scan. It returns
  // void because the ASSERT macros need that; a failure leaves only this function, and the calling
  // test goes on.
  void CompareQueries(int rounds) {
    for (int i = 0; i < rounds; ++i) {
      Vec2 p = RandomPoint(), size{R(0.01f, 4), R(0.01f, 4)};
      float angle = R(0, 360);
      OrientedBox q = OrientedBox::FromAngle(p, size, angle);
      ASSERT_EQ(Physics2D::OverlapBoxAll(p, size, angle), ScanOverlap(q)) << "box " << i;
      // A point is scanned as a box of zero size, which works because touching edges count as
      // overlap.
      ASSERT_EQ(Physics2D::OverlapPointAll(p), ScanOverlap(OrientedBox::FromAngle(p, {0, 0}, 0)));

      Vec2 dir = Vec2{R(-1, 1), R(-1, 1)}.Normalized();
      // A random direction would hardly ever have an x of exactly 0, the special case for stepping
      // through a grid column by column.
      if (i % 7 == 0) dir = {0, R(-1, 1) < 0 ? -1.0f : 1.0f};  // straight up or down
      // Every third cast has no distance limit. Together with the line above, rounds 0, 21, 42 and
      // so on cast straight up or down without a limit.
      float dist = i % 3 == 0 ? Physics2D::kInfinity : R(0, 30);
      ASSERT_EQ(Colliders(Physics2D::RaycastAll(p, dir, dist)), ScanRay(p, dir, dist))
          << "ray " << i;
      ASSERT_EQ(Colliders(Physics2D::BoxCastAll(p, size, angle, dir, dist)),
                ScanSweep(q, dir, dist))
          << "sweep " << i;
    }
  }
};

TEST_P(AgreesWithPlainScan, AtEveryCellSize) {
  engine::Engine e;
  // GetParam supplies the cell size, set before any box exists.
  ASSERT_TRUE(e.GetSystem<PhysicsWorld>()->SetCellSize(GetParam()));
  engine::Random::InitState(12345);
  std::vector<BoxCollider2D*> boxes;
  auto* pivot = GameObject::Create("pivot");
  pivot->transform()->SetPosition({1, -2, 0});
  pivot->transform()->SetLocalRotation(33);
  for (int i = 0; i < 150; ++i) {
    // Every fifth box hangs under the turned pivot, where its random position and angle are local,
    // so world placement through a parent is compared as well.
    engine::Transform* parent = i % 5 == 0 ? pivot->transform() : nullptr;
    boxes.push_back(MakeBox("b" + std::to_string(i), RandomPoint(), {R(0.1f, 3), R(0.1f, 3)},
                            R(0, 360), parent));
  }
  boxes.push_back(MakeBox("huge", {0, 0}, {40, 0.5f}, 10));  // spans more cells than the hash lists
  CompareQueries(150);

  // Even indices move, and those divisible by 4 also change size: box 0 does both, box 2 only
  // moves, box 1 does neither. The huge box, at index 150, moves too.
  for (size_t i = 0; i < boxes.size(); i += 2) {
    boxes[i]->transform()->SetPosition(engine::Vec3(RandomPoint()));
    if (i % 4 == 0) boxes[i]->SetSize({R(0.1f, 3), R(0.1f, 3)});
  }
  // Turning the pivot also shifts children the loop left alone, such as box 5, without touching
  // their own transforms.
  pivot->transform()->SetLocalRotation(200);
  CompareQueries(150);
  engine::Random::InitState(12345);  // the first round's queries again, now that things moved
  CompareQueries(150);
}

// An unturned box 3 wide spans about ten cells per axis at 0.3 but at most two at 4, so both
// crowded cells and long cell lists occur.
INSTANTIATE_TEST_SUITE_P(CellSizes, AgreesWithPlainScan, ::testing::Values(0.3f, 1.0f, 4.0f));

TEST(PhysicsWorld, FarAwayAndDegenerateCollidersStayFindable) {
  engine::Engine e;
  auto* far = MakeBox("far", {-999, -999}, {1, 1});
  auto* flat = MakeBox("flat", {3, 3}, {0, 0});  // a point
  EXPECT_EQ(Physics2D::OverlapPoint({-999, -999}), far);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), flat);
  // The ray runs along y = 3 exactly through the point; a collider without area can still be hit.
  EXPECT_EQ(Physics2D::Raycast({0, 3}, {1, 0}).collider, flat);
  far->transform()->SetPosition({NAN, 0, 0});  // broken placement: found nowhere, breaks nothing
  EXPECT_EQ(Physics2D::OverlapPointAll({-999, -999}), std::vector<BoxCollider2D*>{});
  // This ray would pass far's row of cells at a great distance, yet only flat lies on y = 3; the
  // collider with a NaN position must neither appear nor hide it.
  EXPECT_EQ(Physics2D::RaycastAll({-2000, 3}, {1, 0}).size(), 1u);
}

}  // namespace
