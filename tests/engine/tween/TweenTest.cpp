/*
 * Follows single tweens from creation to their end, stepping an engine in frames of 0.02 s and
 * reading the target between steps. A tween takes its start value when it begins, writes to its
 * target on each frame it plays, and then completes and is killed. The tests vary what can alter
 * that path: delay, loops, pause, time scale, killing, and a target or engine that goes away
 * first. The handle is a loose reference that can be dropped or kept beyond the tween's life.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using engine::Color;
using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;
using engine::Transform;
using engine::Tween;
using engine::Vec3;

namespace {

using Journal = std::vector<std::string>;

// The engine comes first because members are initialised in declaration order and the object is
// created in it.
struct TweenTest : ::testing::Test {
  Engine engine;
  GameObject* obj = GameObject::Create("mover");
  Transform* t = obj->transform();
};

TEST_F(TweenTest, MoveReachesItsEndOnTheExactFrameAndThenDies) {
  Journal j;
  Tween tw = engine::TweenMove(t, {10, 0, 0}, 1.0f)
                 .SetEase(Ease::Linear)
                 .OnComplete([&] { j.push_back("complete"); })
                 .OnKill([&] { j.push_back("kill"); });
  EXPECT_EQ(t->position().x, 0) << "a tween only starts moving in the frame after its creation";
  engine.Step(25);
  EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
  engine.Step(24);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_TRUE(j.empty());
  // If the end were tested against the bare sum, the tween would need a frame 51. The position is
  // compared exactly because the end value itself has to be reached.
  engine.Step(1);  // frame 50: 50 x 0.02 s falls a hair short of 1 s in floating point
  EXPECT_EQ(t->position(), (Vec3{10, 0, 0}));
  EXPECT_EQ(j, (Journal{"complete", "kill"}));
  EXPECT_FALSE(tw.IsActive());
  // Further frames must not run either callback a second time.
  engine.Step(5);
  EXPECT_EQ(j.size(), 2u);
}

TEST_F(TweenTest, EaseShapesTheWayAndOvershootIsNotClamped) {
  engine::TweenScale(t, 2.0f, 1.0f).SetEase(Ease::OutBack);
  // 25 frames are 0.5 s, half of the duration.
  engine.Step(50 / 2);
  // OutBack at half time: 1.0876975 of the way from 1 to 2.
  EXPECT_NEAR(t->localScale().x, 1 + 1.0876975f, 1e-4f);
  EXPECT_EQ(t->localScale().x, t->localScale().z);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  engine::TweenLocalMove(t, {0, 4, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f);
  engine.Step(3);
  EXPECT_EQ(t->localPosition(), (Vec3{}));
  t->SetLocalPosition({0, 2, 0});  // moved by something else while the tween waits
  engine.Step(2);                  // 0.1 s: the delay ends, the start value is read here
  EXPECT_NEAR(t->localPosition().y, 2.0f, 1e-4f);
  // Had the start been read at creation, y would run from 0 to 4 and stand at 2 here instead of 3.
  engine.Step(5);  // half-way from 2 to 4
  EXPECT_NEAR(t->localPosition().y, 3.0f, 1e-4f);
  engine.Step(5);
  EXPECT_EQ(t->localPosition().y, 4.0f);
}

TEST_F(TweenTest, YoyoLoopsRunBackAndForthAndCompleteOnceAtTheEnd) {
  int completions = 0;
  engine::TweenMove(t, {1, 0, 0}, 0.4f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++completions; });
  std::vector<float> seen;
  for (int i = 0; i < 8; ++i) {
    engine.Step(5);  // 0.1 s
    // Rounding to thousandths lets the whole list be compared for equality.
    seen.push_back(std::round(t->position().x * 1000) / 1000);
  }
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsTable) {
  struct Row {
    int loops;
    LoopType type;
    int frames;  // of 0.02 s, for a 0.2 s linear move from 0 to 1
    float x;
    bool active;
  };
  // A run takes 10 frames. 1000 frames are 100 runs, an even number, so the endless yoyo is back
  // at 0; 1005 frames are 100 runs and a half, so the endless restart stands at 0.5. Three yoyo
  // runs go out, back and out, and therefore end at 1.
  const Row rows[] = {
      {2, LoopType::Yoyo, 5, 0.5f, true},     {2, LoopType::Yoyo, 15, 0.5f, true},
      {2, LoopType::Yoyo, 20, 0.0f, false},   {3, LoopType::Yoyo, 30, 1.0f, false},
      {3, LoopType::Restart, 15, 0.5f, true}, {3, LoopType::Restart, 30, 1.0f, false},
      {-1, LoopType::Yoyo, 1000, 0.0f, true}, {-1, LoopType::Restart, 1005, 0.5f, true},
  };
  for (const Row& r : rows) {
    // The rows share one object, and a tween starts from wherever its target stands.
    t->SetPosition({});
    Tween tw =
        engine::TweenMove(t, {1, 0, 0}, 0.2f).SetEase(Ease::Linear).SetLoops(r.loops, r.type);
    engine.Step(r.frames);
    EXPECT_NEAR(t->position().x, r.x, 1e-4f) << r.loops << " loops, " << r.frames << " frames";
    EXPECT_EQ(tw.IsActive(), r.active) << r.loops << " loops, " << r.frames << " frames";
    // Rows that are still active would otherwise keep moving the object during the next row.
    tw.Kill();
  }
}

TEST_F(TweenTest, OneLongFrameLandsWhereManyShortOnesWould) {
  int completions = 0, kills = 0;
  engine::TweenMove(t, {3, 0, 0}, 0.4f)
      .SetLoops(3, LoopType::Yoyo)
      .OnComplete([&] { ++completions; })
      .OnKill([&] { ++kills; });
  // The three runs need 1.2 s in total. The surplus time of the frame must neither add runs nor
  // repeat the callbacks.
  engine.Step(1, 10.0f);
  EXPECT_EQ(t->position().x, 3.0f);  // three runs: out, back, out
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  GameObject* other = GameObject::Create("other");
  engine::TweenMove(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  engine::TweenScale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
  Tween keeps = engine::TweenMove(other->transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  engine.Step(10);
  EXPECT_EQ(engine::TweenSystem::Get().ActiveCount(t), 2);
  EXPECT_EQ(engine::KillTweens(t), 2);
  Vec3 stoppedAt = t->position();
  engine.Step(10);
  EXPECT_EQ(t->position(), stoppedAt);
  // The move stood at 0.2 after 10 frames. The other object's move goes on to 0.4 after 20, which
  // shows that the kill went by target.
  EXPECT_NEAR(stoppedAt.x, 0.2f, 1e-4f);
  EXPECT_TRUE(keeps.IsActive());
  EXPECT_NEAR(other->transform()->position().x, 0.4f, 1e-4f);
  EXPECT_EQ(engine::KillTweens(t), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCompletion) {
  Journal j;
  engine::TweenScale(t, 2.0f, 1.0f).OnComplete([&] { j.push_back("complete"); }).OnKill([&] {
    j.push_back("kill");
  });
  Tween endless = engine::TweenLocalRotate(t, 90, 1.0f).SetLoops(-1, LoopType::Yoyo);
  // The scale ended at frame 50. At 1.2 s the turn is on its way from 90 back to 0, so completing
  // it means landing on 0.
  engine.Step(60);  // into the second run of the endless turn, on its way back
  EXPECT_EQ(engine::KillTweens(t, true), 1) << "the scale already completed by itself";
  // The scale's callbacks ran once, at its own end; the later kill with completion does not repeat
  // them.
  EXPECT_EQ(j, (Journal{"complete", "kill"}));
  EXPECT_EQ(t->localScale(), (Vec3{2, 2, 2}));
  EXPECT_FALSE(endless.IsActive());
  EXPECT_EQ(t->localRotation(), 0.0f) << "an endless yoyo completes at the end of its current run";
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
  Journal j;
  Tween tw = engine::TweenMove(t, {1, 0, 0}, 1.0f)
                 .OnComplete([&] { j.push_back("complete"); })
                 .OnKill([&] { j.push_back("kill"); })
                 .OnUpdate([&] { j.push_back("update"); });
  engine.Step(2);
  // Two frames have already logged updates. Clearing them means that whatever shows up later comes
  // from the destruction, which unlike Kill must not even run OnKill.
  j.clear();
  engine::Destroy(obj);
  engine.Step(3);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(engine::TweenSystem::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, AdapterTweensNeverWriteIntoADestroyedTarget) {
  // A stand-in for a renderer's colour: the adapter writes through the component it belongs to.
  struct Tint : engine::Component {
    Color color = Color::White();
  };
  auto* tint = obj->AddComponent<Tint>();
  int writes = 0;
  // The first argument ties the tween to the component whose value it drives. The two lambdas hold
  // a bare pointer to it, so the tween has to stop before the component is freed.
  engine::TweenColor(
      tint, [tint] { return tint->color; },
      [tint, &writes](Color c) {
        tint->color = c;
        ++writes;
      },
      Color{0, 0, 0, 1}, 1.0f)
      .SetEase(Ease::Linear);
  engine.Step(25);
  EXPECT_NEAR(tint->color.r, 0.5f, 1e-4f);
  // One write for each frame played.
  EXPECT_EQ(writes, 25);
  // The component goes while its object stays, so the tween has to watch the component itself.
  engine::Destroy(tint);  // marked now, freed at the end of the next frame
  engine.Step(3);
  EXPECT_EQ(writes, 25);
  EXPECT_EQ(engine::TweenSystem::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
  Color c{1, 0.5f, 0.25f, 1};
  engine::TweenFade(
      obj, [&] { return c; }, [&](Color v) { c = v; }, 0.0f, 0.4f)
      .SetEase(Ease::Linear);
  engine.Step(10);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
  // The fade fetches the whole colour each frame and replaces its alpha. A colour remembered from
  // the start would bring the old green of 0.5 back.
  c.g = 0.75f;  // someone else recolours the sprite while it fades
  engine.Step(10);
  EXPECT_EQ(c, (Color{1, 0.75f, 0.25f, 0}));
}

TEST_F(TweenTest, SpriteRendererColourAndFadeTargetTheRenderer) {
  auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
  sprite->color = Color{1, 1, 1, 1};
  engine::TweenFade(sprite, 0.0f, 0.2f).SetEase(Ease::Linear);
  engine::TweenColor(sprite, Color{0, 0, 0, 1}, 0.4f).SetEase(Ease::Linear).SetDelay(0.2f);
  engine.Step(5);
  // The delayed colour tween must not touch the sprite yet, so the three colour channels are still
  // 1.
  EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0.5f}));
  engine.Step(15);  // 0.4 s: the colour tween started at 0.2 s from (1, 1, 1, 0) and is half-way
  for (float channel : {sprite->color.r, sprite->color.g, sprite->color.b, sprite->color.a})
    EXPECT_NEAR(channel, 0.5f, 1e-5f);
  // The fade is over by now, which leaves the colour tween as the one to kill.
  EXPECT_EQ(engine::KillTweens(sprite), 1);
  EXPECT_EQ(engine::TweenSystem::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessAskedForFullTurns) {
  t->SetRotation(350);
  engine::TweenRotate(t, 10, 0.2f).SetEase(Ease::Linear);
  // The short way from 350 to 10 is 20 degrees forward; half of it reaches 360, which reads as 0.
  engine.Step(5);
  EXPECT_NEAR(t->rotation(), 0.0f, 1e-3f);  // through 0, not back through 180
  engine.Step(5);
  EXPECT_NEAR(t->rotation(), 10.0f, 1e-3f);

  t->SetRotation(0);
  // By the short way 0 to 720 would be no turn at all. Full mode covers the 720 degrees, and the
  // end reads as 0 again.
  engine::TweenRotate(t, 720, 0.4f, engine::RotateMode::Full).SetEase(Ease::Linear);
  engine.Step(5);  // a quarter of two turns
  EXPECT_NEAR(t->rotation(), 180.0f, 1e-3f);
  engine.Step(15);
  EXPECT_NEAR(t->rotation(), 0.0f, 1e-3f);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheTimeScaleIsZero) {
  engine::Time::SetTimeScale(0);
  Tween game = engine::TweenMove(t, {1, 0, 0}, 0.2f);
  float value = 0;
  // SetUpdate(true) puts the tween on real time, so it finishes in the 10 frames during which the
  // other one stands still.
  Tween ui = engine::TweenTo([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2f)
                 .SetUpdate(true);
  engine.Step(10);
  EXPECT_EQ(t->position().x, 0.0f);
  EXPECT_TRUE(game.IsActive());
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(ui.IsActive());
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
  Tween tw = engine::TweenMove(t, {1, 0, 0}, 0.4f).SetEase(Ease::Linear);
  engine.Step(5);
  tw.Pause();
  EXPECT_TRUE(tw.IsActive());
  EXPECT_FALSE(tw.IsPlaying());
  // The pause lasts 1 s, longer than the whole tween. It must not count as played time, so 15 more
  // frames are needed for the remaining 0.3 s.
  engine.Step(50);
  EXPECT_NEAR(t->position().x, 0.25f, 1e-4f);
  tw.Play();
  EXPECT_TRUE(tw.IsPlaying());
  engine.Step(15);
  EXPECT_EQ(t->position().x, 1.0f);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, SetUpAfterTheStartIsIgnored) {
  Tween tw = engine::TweenMove(t, {1, 0, 0}, 0.4f).SetEase(Ease::Linear);
  engine.Step(1);
  // Either setting would keep the tween alive at frame 20 if it were taken over.
  tw.SetDelay(5).SetLoops(-1);
  engine.Step(19);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, ZeroDurationLandsAtOnceAndMissingTransformGivesAnEmptyHandle) {
  bool done = false;
  // OnComplete is attached after TweenScale has returned, so even a tween without duration has to
  // leave its completion to the next frame.
  engine::TweenScale(t, 4.0f, 0).OnComplete([&] { done = true; });
  engine.Step(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(t->localScale(), (Vec3{4, 4, 4}));

  // The empty handle accepts the whole chain of settings and Kill without effect, so callers need
  // no check of their own.
  Tween none = engine::TweenMove(nullptr, {1, 1, 1}, 1).SetEase(Ease::Linear).OnComplete([] {});
  EXPECT_FALSE(none.IsActive());
  none.Kill();
}

TEST(TweenTeardown, HandlesOutliveTheEngineAndReadAsKilled) {
  // The handle and the flag are declared outside the block so that both outlive the engine.
  Tween tw;
  bool killed = false;
  {
    Engine engine;
    GameObject* g = GameObject::Create("g");
    tw = engine::TweenMove(g->transform(), {1, 0, 0}, 1).OnKill([&] { killed = true; });
    engine.Step(2);
  }
  EXPECT_FALSE(tw.IsActive());
  EXPECT_FALSE(killed) << "no callback may run into a world that is gone";
  // Nothing is left behind the handle, so even a kill that asks for completion has to do nothing.
  tw.Kill(true);
}

}  // namespace
