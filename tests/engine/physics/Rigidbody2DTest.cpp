// Rigid bodies stepped by the physics system in each fixed step.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDt = 0.02f;

// Each test constructs its Engine before calling this, as Create is static and is handed no
// engine. The returned pointer is only borrowed, and no test deletes it.
Rigidbody2D* MakeBody(Vec3 at, Vec2 velocity, float gravityScale,
                      Rigidbody2D::BodyType type = Rigidbody2D::BodyType::Dynamic) {
  auto* g = GameObject::Create("body");
  g->transform()->SetPosition(at);
  auto* b = g->AddComponent<Rigidbody2D>();
  b->SetBodyType(type);
  b->SetVelocity(velocity);
  b->SetGravityScale(gravityScale);
  return b;
}

// With g = -4.905 and 25 steps, vy ends at 1 - 2.4525 = -1.4525 and y at 10 + 0.5 - 0.63765 =
// 9.86235. Moving before updating the velocity would sum n (n - 1) / 2 = 300 instead of 325 and
// end near 9.911, far outside the tolerance.
TEST(Rigidbody2D, FallsUnderScaledGravityStepByStep) {
  engine::Engine e;
  auto* b = MakeBody({1, 10, 3}, {2, 1}, 0.5f);
  const int n = 25;
  e.Step(n, kDt);
  // Velocity first, then position, so after n steps:
  //   v = v0 + g n dt,   p = p0 + v0 n dt + g dt^2 n (n + 1) / 2.
  float g = -9.81f * 0.5f;
  EXPECT_NEAR(b->velocity().x, 2, 1e-5f);
  EXPECT_NEAR(b->velocity().y, 1 + g * n * kDt, 1e-4f);
  Vec3 p = b->transform()->position();
  EXPECT_NEAR(p.x, 1 + 2 * n * kDt, 1e-4f);
  EXPECT_NEAR(p.y, 10 + 1 * n * kDt + g * kDt * kDt * n * (n + 1) / 2, 1e-4f);
  // Exact, because the 2D step must carry z through untouched.
  EXPECT_EQ(p.z, 3);
}

// 50 steps at 1 unit/s make 1 unit. One step too few or too many would give 0.98 or 1.02, so
// rounding in the frame clock may neither drop nor double a fixed step.
TEST(Rigidbody2D, OneFixedStepPerFrameAtTheTestClock) {
  engine::Engine e;
  auto* b = MakeBody({0, 0, 0}, {1, 0}, 0);
  e.Step(50, kDt);
  EXPECT_NEAR(b->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_EQ(b->transform()->position().y, 0);
}

TEST(Rigidbody2D, KinematicIgnoresGravityAndStaticNeverMoves) {
  engine::Engine e;
  auto* kinematic = MakeBody({0, 0, 0}, {0, 1}, 1, Rigidbody2D::BodyType::Kinematic);
  auto* still = MakeBody({5, 5, 0}, {3, 3}, 1, Rigidbody2D::BodyType::Static);
  e.Step(10, kDt);
  // 10 steps at 1 unit/s. Had gravity acted despite the body type, y would have ended near -0.016.
  EXPECT_NEAR(kinematic->transform()->position().y, 0.2f, 1e-5f);
  EXPECT_EQ(kinematic->velocity(), Vec2(0, 1));
  EXPECT_EQ(still->transform()->position(), Vec3(5, 5, 0));
}

// Pausing has three independent switches: the component, its simulated flag and its game object.
// Gravity scale is 1 here so that the velocity check also shows that no gravity builds up during
// the pause.
TEST(Rigidbody2D, PausedBodiesDontMove) {
  engine::Engine e;
  auto* disabled = MakeBody({0, 0, 0}, {1, 0}, 1);
  disabled->SetEnabled(false);
  auto* unsimulated = MakeBody({0, 0, 0}, {1, 0}, 1);
  unsimulated->SetSimulated(false);
  auto* inactive = MakeBody({0, 0, 0}, {1, 0}, 1);
  inactive->gameObject()->SetActive(false);
  e.Step(5, kDt);
  for (auto* b : {disabled, unsimulated, inactive}) {
    EXPECT_EQ(b->transform()->position(), Vec3(0, 0, 0));
    EXPECT_EQ(b->velocity(), Vec2(1, 0));
  }
  // The velocity survived the pause, so a single step is enough to move the body again.
  unsimulated->SetSimulated(true);
  e.Step(1, kDt);
  EXPECT_GT(unsimulated->transform()->position().x, 0);
}

TEST(Rigidbody2D, SpinsByItsAngularVelocityUnlessStatic) {
  engine::Engine e;
  auto* spinning = MakeBody({0, 0, 0}, {0, 0}, 0);
  spinning->SetAngularVelocity(-200);
  auto* still = MakeBody({0, 0, 0}, {0, 0}, 0, Rigidbody2D::BodyType::Static);
  // At 90 deg/s a body that was not static would have turned by 18 degrees.
  still->SetAngularVelocity(90);
  e.Step(10, kDt);
  // -200 deg/s over 0.2 s is -40, kept in [0, 360).
  EXPECT_NEAR(spinning->transform()->rotation(), 320, 1e-3f);
  EXPECT_EQ(still->transform()->rotation(), 0);
}

TEST(Rigidbody2D, MovePositionTakesTheNextStepInPlaceOfTheVelocity) {
  engine::Engine e;
  auto* b = MakeBody({0, 0, 4}, {1, 0}, 1);
  // MovePosition only records a target; the next step the body takes consumes it. Only x and y
  // come from the request, and z stays 4.
  b->MovePosition({3, 3});
  b->MovePosition({5, -2});  // the later request wins
  EXPECT_EQ(b->transform()->position(), Vec3(0, 0, 4)) << "nothing moves before the fixed step";
  e.Step(1, kDt);
  EXPECT_EQ(b->transform()->position(), Vec3(5, -2, 4));
  // Gravity still acted on the velocity; the step after goes back to moving by it.
  EXPECT_NEAR(b->velocity().y, -9.81f * kDt, 1e-5f);
  e.Step(1, kDt);
  EXPECT_NEAR(b->transform()->position().x, 5 + kDt, 1e-5f);

  // A request made while the body is not simulated stays pending: two steps pass without using it
  // up, and the first step after switching back on applies it.
  auto* held = MakeBody({0, 0, 0}, {0, 0}, 1);
  held->SetSimulated(false);
  held->MovePosition({1, 1});
  e.Step(2, kDt);
  EXPECT_EQ(held->transform()->position(), Vec3(0, 0, 0));
  held->SetSimulated(true);
  e.Step(1, kDt);
  EXPECT_EQ(held->transform()->position(), Vec3(1, 1, 0)) << "kept for the first step it takes";
}

// If the velocity were applied in the parent's space, the quarter turn would send the motion along
// world y and the body would end at (0, 0.2) instead of (0.2, 0).
TEST(Rigidbody2D, MovesInWorldSpaceUnderATurnedParent) {
  engine::Engine e;
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetLocalRotation(90);
  auto* b = MakeBody({0, 0, 0}, {1, 0}, 0);
  b->transform()->SetParent(parent->transform());
  e.Step(10, kDt);
  EXPECT_NEAR(b->transform()->position().x, 0.2f, 1e-5f);
  EXPECT_NEAR(b->transform()->position().y, 0, 1e-5f);
}

TEST(Rigidbody2D, QueriesFindTheBodyWhereItFell) {
  engine::Engine e;
  auto* b = MakeBody({0, 0, 0}, {0, 0}, 1);
  auto* box = b->gameObject()->AddComponent<engine::BoxCollider2D>();
  e.Step(30, kDt);
  float y = b->transform()->position().y;
  // After 30 steps y is about -1.82. The query at the origin proves something only once the body
  // has left it, hence the assert.
  ASSERT_LT(y, -0.5f);
  EXPECT_EQ(engine::Physics2D::OverlapPoint({0, y}), box);
  EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(Rigidbody2D, DestroyedBodyStopsAtOnceAndIsForgotten) {
  engine::Engine e;
  auto* doomed = MakeBody({0, 0, 0}, {1, 0}, 0);
  auto* survivor = MakeBody({0, 0, 0}, {1, 0}, 0);
  // Destroy is given the component, not its object. This reference lets the test read the position
  // afterwards without touching the destroyed body.
  engine::Ref<GameObject> doomedObject = doomed->gameObject();
  e.Step(1, kDt);
  engine::Destroy(doomed);
  e.Step(3, kDt);
  // One step's worth of motion: a body that lived on until the end of the next frame would have
  // reached 0.04. The survivor takes all four steps.
  EXPECT_NEAR(doomedObject->transform()->position().x, 0.02f, 1e-6f);
  EXPECT_NEAR(survivor->transform()->position().x, 0.08f, 1e-6f);
}

}  // namespace
