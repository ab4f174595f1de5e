// Circle bodies: falling under gravity, bouncing off and resting on box colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::CircleCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using physics_test::MakeBox;

namespace {

// Drops simulated balls onto box colliders and checks where they end up, how they bounce and which
// contacts they report. Each scene creates its own Engine, places boxes with MakeBox and a ball
// with MakeBall, then advances through Engine::Step in steps of kDt, so 100 steps are two
// simulated seconds. The expected heights come from geometry: a resting ball's centre lies one
// radius above the top of the box.
constexpr float kDt = 0.02f;

struct Contacts : engine::Component, engine::ICollisionEnter2DHandler {
  std::vector<std::string> boxes;
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    boxes.push_back(c.collider->gameObject()->name());
  }
};

Rigidbody2D* MakeBall(Vec2 at, Vec2 velocity, float radius = 0.25f, float bounciness = 0.5f) {
  auto* g = GameObject::Create("ball");
  // A depth other than 0 lets the bounce test notice a body that resets z while it moves in the
  // plane.
  g->transform()->SetPosition({at.x, at.y, 2});
  auto* b = g->AddComponent<Rigidbody2D>();
  b->SetVelocity(velocity);
  auto* c = g->AddComponent<CircleCollider2D>();
  c->radius = radius;
  c->bounciness = bounciness;
  return b;
}

Vec2 At(const Rigidbody2D* b) {
  auto p = b->transform()->position();
  return {p.x, p.y};
}

TEST(CircleBody, BouncesOnAFloorThenRestsOnIt) {
  engine::Engine e;
  MakeBox("floor", {0, 0}, {10, 1});  // top at y 0.5
  auto* ball = MakeBall({0, 3}, {0, 0});
  float lowest = 10, highestAfterContact = -10;
  bool contacted = false;
  for (int i = 0; i < 300; ++i) {
    e.Step(1, kDt);
    Vec2 p = At(ball);
    lowest = std::min(lowest, p.y);
    if (ball->gameObject()->GetComponent<CircleCollider2D>()->touchingCount() > 0) contacted = true;
    // Heights count only from the first contact on; otherwise the starting height of 3 would
    // satisfy the bounce check by itself.
    if (contacted) highestAfterContact = std::max(highestAfterContact, p.y);
  }
  EXPECT_GE(lowest, 0.75f - 1e-4f) << "the ball sank into the floor";
  // The fall is 3 - 0.75 = 2.25. Half the speed reaches a quarter of that height, about 0.56, so
  // the peak lies near 1.31 and 1.2 leaves room for step error.
  EXPECT_GT(highestAfterContact, 1.2f) << "half the speed should come back as a bounce";
  EXPECT_NEAR(At(ball).y, 0.75f, 1e-3f);
  EXPECT_NEAR(ball->velocity().Length(), 0, 1e-6f);
  EXPECT_EQ(ball->transform()->position().z, 2) << "depth is kept";
}

TEST(CircleBody, AFastBallDoesNotPassThroughAThinBox) {
  engine::Engine e;
  MakeBox("sheet", {0, 0}, {10, 0.05f});
  // At 60 units a second the ball covers 1.2 in one step, 24 times the sheet's thickness, so a
  // look at the end positions alone could miss the sheet.
  auto* ball = MakeBall({0, 2}, {0, -60}, 0.1f, 0);
  e.Step(20, kDt);
  EXPECT_GT(At(ball).y, 0.1f);
}

TEST(CircleBody, PassesThroughTriggersItsOwnBoxAndLayersOutsideItsMask) {
  struct Case {
    const char* name;
    bool trigger;
    int boxLayer;
    int mask;
    bool passes;
  };
  const Case cases[] = {
      {"solid box", false, 0, engine::LayerMask::kAllLayers, false},
      {"trigger", true, 0, engine::LayerMask::kAllLayers, true},
      {"layer outside the mask", false, 3, 1 << 5, true},
      {"layer inside the mask", false, 5, 1 << 5, false},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    auto* box = MakeBox("box", {0, 0}, {4, 0.5f});
    box->SetIsTrigger(c.trigger);
    box->gameObject()->SetLayer(c.boxLayer);
    auto* ball = MakeBall({0, 2}, {0, 0});
    ball->gameObject()->GetComponent<CircleCollider2D>()->collisionMask = c.mask;
    ball->gameObject()->AddComponent<engine::BoxCollider2D>();  // its own box never stops it
    e.Step(100, kDt);
    // A stopped ball rests at 0.25 + 0.25 = 0.5, so a centre below -1 means it went through.
    EXPECT_EQ(At(ball).y < -1, c.passes) << c.name;
  }
}

TEST(CircleBody, RollsOffATurnedPegAndReportsEachContactOnce) {
  engine::Engine e;
  MakeBox("peg", {0, 0}, {0.4f, 0.4f}, 45);
  MakeBox("floor", {0, -3}, {20, 1});
  auto* ball = MakeBall({0.05f, 1.5f}, {0, 0}, 0.2f, 0.3f);
  auto* heard = ball->gameObject()->AddComponent<Contacts>();
  e.Step(400, kDt);
  EXPECT_GT(At(ball).x, 0.3f) << "a ball right of the peg's tip goes right";
  // Floor top at -3 + 0.5 = -2.5, plus the radius of 0.2.
  EXPECT_NEAR(At(ball).y, -2.3f, 1e-3f);
  // A bounce may touch the same box again, so only the first and last names are fixed, not the
  // exact count.
  ASSERT_GE(heard->boxes.size(), 2u);
  EXPECT_EQ(heard->boxes.front(), "peg");
  EXPECT_EQ(heard->boxes.back(), "floor");
  // A resting ball stays in contact: no new contact is reported while it lies there.
  size_t before = heard->boxes.size();
  e.Step(50, kDt);
  EXPECT_EQ(heard->boxes.size(), before);
}

TEST(CircleBody, TheSameDropTwiceEndsBitForBitAlike) {
  auto drop = [] {
    engine::Engine e;
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 7; ++col)
        MakeBox("peg", {col - 3.0f + (row % 2) * 0.5f, row * 0.8f}, {0.2f, 0.2f}, 45);
    MakeBox("floor", {0, -2}, {20, 1});
    auto* ball = MakeBall({0.13f, 6}, {0.4f, -2}, 0.15f);
    e.Step(250, kDt);
    return At(ball);
  };
  Vec2 a = drop(), b = drop();
  EXPECT_EQ(a, b);
  EXPECT_NE(a.x, 0.13f) << "the pegs moved it sideways";
}

}  // namespace
