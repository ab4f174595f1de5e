/*
 * Drives the particle system through whole engine frames on the null back end and checks how many
 * particles exist, where they are and what they submit for drawing. The tests set fields right
 * after the component is added and before the next Step, so the first simulated step already uses
 * them. The first frame a system sees does not simulate, so step counts carry one extra frame.
 * Time is counted in frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {
using namespace engine::test;

class ParticleSystemTest : public ::testing::Test {
 protected:
  Engine engine{Backend("null")};

  // Keeps the outcome predictable: with a zero rate only the burst at time 0 emits, equal lifetime
  // bounds make the whole burst die together, and zero speed leaves particles where they were
  // emitted.
  ParticleSystem* MakeBurst(int count, float lifetime = 0.5f) {
    GameObject* g = GameObject::Create("particles");
    ParticleSystem* ps = g->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, count}};
    ps->startLifetime = {lifetime, lifetime};
    ps->startSpeed = {0, 0};
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeAndANonLoopingSystemEnds) {
  ParticleSystem* ps = MakeBurst(12);
  EXPECT_TRUE(ps->IsPlaying()) << "plays on awake";
  engine.Step(1);  // first frame: the first-frame hook, no step yet
  engine.Step(1);
  EXPECT_EQ(ps->particleCount(), 12u);
  engine.Step(20);  // 0.4 s: still alive
  EXPECT_EQ(ps->particleCount(), 12u);
  EXPECT_TRUE(ps->IsPlaying());
  // This brings the particles to about 0.6 s, past their 0.5 s lifetime. The check before it shows
  // that passing the 0.2 s duration alone does not end playing while particles remain.
  engine.Step(10);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondAndLoopingRepeatsBursts) {
  GameObject* g = GameObject::Create("stream");
  ParticleSystem* ps = g->AddComponent<ParticleSystem>();
  ps->duration = 1;
  ps->looping = true;
  ps->emission.rateOverTime = 50;  // one per 0.02 s frame
  ps->emission.bursts = {{0.5f, 100}};
  ps->startLifetime = {10, 10};
  engine.Step(1);
  engine.Step(50);  // one second of simulation
  // 50 frames at one particle each plus the burst of 100 at 0.5 s make 150. The 10 s lifetime
  // means none die during the test.
  EXPECT_NEAR(double(ps->particleCount()), 150, 1);
  engine.Step(50);
  EXPECT_NEAR(double(ps->particleCount()), 300, 2) << "the burst fires again in the next cycle";
  // Ten more frames would emit ten particles and the next burst is not yet due, so only the cap
  // can hold the growth to five.
  ps->maxParticles = int(ps->particleCount()) + 5;
  engine.Step(10);
  EXPECT_EQ(int(ps->particleCount()), ps->maxParticles) << "emission stops at the cap";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheDestroyStopActionRunsOnceEmpty) {
  ParticleSystem* ps = MakeBurst(5, 0.1f);
  // A looping system does not end by itself, so what follows is due to Stop.
  ps->looping = true;
  ps->emission.rateOverTime = 20;
  ps->stopAction = ParticleStopAction::Destroy;
  Ref<GameObject> object = ps->gameObject();
  engine.Step(3);
  ASSERT_GT(ps->particleCount(), 0u);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  engine.Step(3);
  EXPECT_TRUE(object) << "still alive while particles remain";
  // Eight frames after Stop are 0.16 s, longer than the 0.1 s lifetime, so even the youngest
  // particle is gone.
  engine.Step(5);
  EXPECT_FALSE(object) << "destroyed once the last particle died";
}

TEST_F(ParticleSystemTest, LocalSpaceFollowsTheTransformAndWorldSpaceStays) {
  ParticleSystem* local = MakeBurst(3, 5);
  ParticleSystem* world = MakeBurst(3, 5);
  world->simulationSpace = ParticleSimulationSpace::World;
  engine.Step(2);
  // No Step follows the move, so the positions read below must apply the current transform
  // themselves.
  local->transform()->SetPosition({4, 0, 0});
  world->transform()->SetPosition({4, 0, 0});
  for (Vec3 p : local->ParticlePositions()) EXPECT_NEAR(p.x, 4, 1e-5);
  for (Vec3 p : world->ParticlePositions()) EXPECT_NEAR(p.x, 0, 1e-5);
}

TEST_F(ParticleSystemTest, SpriteShapeEmitsOnOpaqueTexelsInTheirColour) {
  // Left half transparent, right half red: every particle must start on the right, red.
  auto tex = MakeTexture(8, 4, [](int x, int) {
    return x < 4 ? Color::Clear() : Color{1, 0, 0, 1};
  });
  auto sprite = WholeSprite(tex, 4);  // 2 x 1 units, centred
  ParticleSystem* ps = MakeBurst(40);
  ps->shape.shapeType = ParticleShapeType::Sprite;
  ps->shape.sprite = sprite;
  ps->shape.texture = tex;
  ps->startColor = {1, 1, 1, 0.5f};
  ps->renderer.sortingOrder = 7;
  // The sprite now spans x from 9 to 11, and its opaque right half from 10 to 11.
  ps->transform()->SetPosition({10, 0, 0});
  engine.Step(2);
  ASSERT_EQ(ps->particleCount(), 40u);
  for (Vec3 p : ps->ParticlePositions()) {
    EXPECT_GE(p.x, 10.0f);
    EXPECT_LE(p.x, 11.0f);
    EXPECT_GE(p.y, -0.5f);
    EXPECT_LE(p.y, 0.5f);
  }
  DrawList list;
  ps->Submit(list);
  ASSERT_EQ(list.quads().size(), 40u);
  for (const DrawQuad& q : list.quads()) {
    EXPECT_EQ(q.sortingOrder, 7);
    EXPECT_EQ(q.color, (Color{1, 0, 0, 0.5f}));
  }
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndTheGameGeneratorIsUntouched) {
  Random::InitState(42);
  Random::State before = Random::state();
  auto run = [&](uint32_t seed) {
    ParticleSystem* ps = MakeBurst(10, 5);
    ps->randomSeed = seed;
    ps->shape.shapeType = ParticleShapeType::Circle;
    ps->startSpeed = {1, 2};
    engine.Step(5);
    auto out = ps->ParticlePositions();
    Destroy(ps->gameObject());
    return out;
  };
  // The exact comparison also shows that a run does not depend on how many frames the engine has
  // already stepped.
  auto a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(Random::state(), before);
}

}  // namespace
}  // namespace engine
