/*
 * Places objects in small hierarchies and checks the positions, angles, scales and change counters
 * that their transforms report. A test starts an engine first, because game objects are created
 * without being handed one, and then works through the transform of each object. Local setters on
 * a parent are checked through the world values of its child, which covers how placement is
 * combined down the chain. World placement, activity and versions all depend on the parent link,
 * so reparenting is tested against them too.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using engine::Engine;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {

// The tolerance is absolute and applies to each axis by itself, so raise it for coordinates large
// enough that float rounding exceeds 1e-4.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, RotationIsKeptInZeroTo360) {
  struct Case {
    float in, out;
  };
  // The rows cover both edges of the range: whole turns in either direction give 0, -90 gives 270,
  // and a tiny negative angle has to land just below 360.
  for (Case c : {Case{0, 0},
                 {90, 90},
                 {-90, 270},
                 {360, 0},
                 {720.5f, 0.5f},
                 {-360, 0},
                 {359.99f, 359.99f},
                 {-0.0001f, 359.9999f},
                 {1e-8f, 1e-8f}}) {
    Engine e;
    Transform* t = GameObject::Create()->transform();
    t->SetLocalRotation(c.in);
    EXPECT_NEAR(t->localRotation(), c.out, 1e-3f) << "in " << c.in;
    EXPECT_GE(t->localRotation(), 0.0f);
    // The closeness check allows 1e-3, so a result of exactly 360 would pass for 359.9999. Only
    // this strict bound catches it.
    EXPECT_LT(t->localRotation(), 360.0f);
  }
}

TEST(Transform, ChildFollowsAParentThatIsMovedTurnedAndScaled) {
  Engine e;
  Transform* p = GameObject::Create("p")->transform();
  Transform* c = GameObject::Create("c", p)->transform();
  c->SetLocalPosition({1, 0, 0});
  p->SetLocalPosition({10, 5, 0});
  p->SetLocalRotation(90);
  p->SetLocalScale({2, 2, 1});
  // The parent's scale turns the child's (1, 0) into (2, 0), its rotation of 90 turns that into
  // (0, 2), and its position (10, 5) moves it to (10, 7).
  ExpectNear(c->position(), {10, 7, 0});
  EXPECT_FLOAT_EQ(c->rotation(), 90);
  ExpectNear(p->InverseTransformPoint(p->TransformPoint({0.3f, -1.7f, 0})), {0.3f, -1.7f, 0});
}

TEST(Transform, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
  Engine e;
  Transform* a = GameObject::Create("a")->transform();
  a->SetPosition({3, 4, 0});
  a->SetLocalRotation(30);
  Transform* b = GameObject::Create("b")->transform();
  b->SetPosition({-2, 1, 0});
  b->SetLocalRotation(300);
  b->SetLocalScale({0.5f, 0.5f, 1});

  // Keeping the world placement means new local values: under a parent at 300 degrees and half
  // scale, the local angle becomes 90 (300 + 90 = 390, which is 30) and the local scale 2.
  a->SetParent(b, true);
  ExpectNear(a->position(), {3, 4, 0});
  EXPECT_NEAR(a->rotation(), 30, 1e-3f);
  EXPECT_NEAR(a->lossyScale().x, 1, 1e-5f);

  Transform* c = GameObject::Create("c")->transform();
  c->SetLocalPosition({1, 1, 0});
  // With false the local values are kept as they are, so the object's world placement changes with
  // its new parent.
  c->SetParent(b, false);
  ExpectNear(c->localPosition(), {1, 1, 0});

  a->SetParent(nullptr, true);
  ExpectNear(a->position(), {3, 4, 0});
  EXPECT_NEAR(a->rotation(), 30, 1e-3f);
}

TEST(Transform, ReparentingRefusesCyclesAndFollowsTheParentsActivity) {
  Engine e;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform());
  // The second object is already a child of the first, so this call would close a loop. It is
  // refused and the first object stays a root.
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  b->transform()->SetParent(off->transform());
  // An inactive parent switches the child off in the hierarchy but leaves the child's own flag
  // set.
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_TRUE(b->activeSelf());
}

TEST(Transform, RotateAroundMovesAndTurns) {
  Engine e;
  Transform* t = GameObject::Create()->transform();
  t->SetPosition({2, 0, 0});
  t->RotateAround({1, 0, 0}, 90);
  // The offset from the pivot is (1, 0). A turn of 90 degrees makes it (0, 1), and adding the
  // pivot (1, 0) back gives (1, 1).
  ExpectNear(t->position(), {1, 1, 0});
  EXPECT_NEAR(t->rotation(), 90, 1e-4f);
}

TEST(Transform, SiblingOrderAndFindByPath) {
  Engine e;
  Transform* root = GameObject::Create("root")->transform();
  Transform* a = GameObject::Create("a", root)->transform();
  Transform* b = GameObject::Create("b", root)->transform();
  GameObject::Create("leaf", b);
  b->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  EXPECT_EQ(root->Find("b/leaf")->gameObject()->name(), "leaf");
  // Each part of the path must be a direct child of the part before it, so a leaf under the
  // sibling is not found.
  EXPECT_EQ(root->Find("a/leaf"), nullptr);
}

TEST(Transform, VersionsChangeOnEveryPlacementChangeUpTheChain) {
  Engine e;
  Transform* p = GameObject::Create("p")->transform();
  Transform* c = GameObject::Create("c", p)->transform();
  uint64_t cv = c->worldVersion(), gv = Transform::GlobalVersion();
  p->SetLocalPosition({1, 0, 0});
  // Only inequality is checked, so the counters may advance by any amount. The child's version has
  // to change even though only its parent was moved.
  EXPECT_NE(c->worldVersion(), cv);
  EXPECT_NE(Transform::GlobalVersion(), gv);
}

TEST(Transform, SettingTheHeldValueLeavesVersionsAlone) {
  Engine e;
  Transform* p = GameObject::Create("p")->transform();
  Transform* c = GameObject::Create("c", p)->transform();
  const Vec3 position{1, 2, 0}, scale{2, 2, 1};
  const float angle = 90;
  // Each row sets all three, through the world position setter, from the held placement.
  struct Case {
    const char* what;
    Vec3 position;
    float angle;
    Vec3 scale;
    bool changes;
  };
  // The full turn, 450, is stored as 90 and so counts as no change. Negative zero does count,
  // although == calls it equal to zero, so a plain float comparison in the position setter would
  // fail that row.
  const Case cases[] = {
      {"all the same", position, angle, scale, false},
      {"a full turn more", position, angle + 360, scale, false},
      {"negative zero", {1, 2, -0.0f}, angle, scale, true},
      {"other position", {1, 2, 4}, angle, scale, true},
      {"other angle", position, 91, scale, true},
      {"other scale", position, angle, {2, 3, 1}, true},
  };
  for (const Case& k : cases) {
    // The held placement is restored before the versions are read, so what one row leaves behind
    // can't count as a change in the next.
    p->SetLocalPosition(position);
    p->SetLocalRotation(angle);
    p->SetLocalScale(scale);
    const uint64_t pv = p->worldVersion(), cv = c->worldVersion(), gv = Transform::GlobalVersion();
    // The parent has no parent of its own, so its world position equals its local one and the
    // first row really does set the held value again.
    p->SetPosition(k.position);
    p->SetLocalRotation(k.angle);
    p->SetLocalScale(k.scale);
    EXPECT_EQ(p->worldVersion() != pv, k.changes) << k.what;
    EXPECT_EQ(c->worldVersion() != cv, k.changes) << k.what;
    EXPECT_EQ(Transform::GlobalVersion() != gv, k.changes) << k.what;
  }
}

}  // namespace
