/*
 * Drives sequences through an engine whose default frame is 0.02 s, so five steps are 0.1 s, and
 * checks positions and a journal of callbacks at chosen moments. A sequence lays tweens, pauses,
 * callbacks and other sequences on one timeline and then owns the tweens it accepted. The tests
 * cover order within a frame, looping in both directions, nesting, ownership and what happens when
 * a child's target goes away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Transform;
using engine::Tween;
using engine::Vec3;

namespace {

using Journal = std::vector<std::string>;

// Members are initialised in the order they are declared, so the engine has to stand before the
// object created in it.
struct TweenSequence : ::testing::Test {
  Engine engine;
  Transform* t = GameObject::Create("mover")->transform();
  Journal j;

  // 0.0-0.2 move to x=2; 0.2 "a"; 0.2-0.4 move to y=1 joined by a scale to 3 (0.2-0.3);
  // 0.4-0.5 nothing; 0.5 "b". Each step logs when its tween completes.
  Sequence Build() {
    Sequence s = Sequence::Create();
    // TweenMove goes to an absolute position, so the second move repeats x = 2 to hold what the
    // first one reached. With x = 0 it would slide back while it climbs.
    s.Append(engine::TweenMove(t, {2, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([this] {
       Log("moveX");
     }))
        .AppendCallback([this] { Log("a"); })
        .Append(engine::TweenMove(t, {2, 1, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([this] {
          Log("moveY");
        }))
        .Join(engine::TweenScale(t, 3.0f, 0.1f).SetEase(Ease::Linear).OnComplete([this] {
          Log("scale");
        }))
        .AppendInterval(0.1f)
        .AppendCallback([this] { Log("b"); });
    s.OnComplete([this] { Log("done"); });
    return s;
  }
  void Log(const std::string& what) {
    // Positions are logged in rounded tenths, which keeps float noise out of the strings: x = 2, y
    // = 0.5 becomes "@20,5".
    Vec3 p = t->position();
    j.push_back(what + "@" + std::to_string(int(std::lround(p.x * 10))) + "," +
                std::to_string(int(std::lround(p.y * 10))));
  }
};

TEST_F(TweenSequence, StepsRunInTimeOrderWithCallbacksBetween) {
  Sequence s = Build();
  engine.Step(5);  // 0.1 s
  EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
  EXPECT_EQ(t->localScale().x, 1.0f) << "the joined scale waits for its slot";
  engine.Step(5);  // 0.2 s
  // The move's end and the callback both fall at 0.2 s and run in this one frame, the tween's
  // completion first. Neither sees any of the second move yet.
  EXPECT_EQ(j, (Journal{"moveX@20,0", "a@20,0"}));
  engine.Step(5);  // 0.3 s: the second move started from where the first one ended
  EXPECT_NEAR(t->position().y, 0.5f, 1e-4f);
  EXPECT_EQ(t->position().x, 2.0f);
  EXPECT_EQ(t->localScale().x, 3.0f);
  engine.Step(10);  // 0.5 s
  EXPECT_EQ(
      j, (Journal{"moveX@20,0", "a@20,0", "scale@20,5", "moveY@20,10", "b@20,10", "done@20,10"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, OneLongFrameKeepsTheOrderOfEverything) {
  // The returned handle is dropped, and the sequence runs all the same.
  Build();
  // A single frame of 3 s covers the whole 0.5 s timeline. The scale must still log y = 0.5, the
  // height at 0.3 s, so time has to be walked from event to event. Running each child to its end
  // in turn would log moveY before scale.
  engine.Step(1, 3.0f);
  EXPECT_EQ(
      j, (Journal{"moveX@20,0", "a@20,0", "scale@20,5", "moveY@20,10", "b@20,10", "done@20,10"}));
  EXPECT_EQ(t->position(), (Vec3{2, 1, 0}));
}

TEST_F(TweenSequence, RestartLoopsRewindTheChildrenAndRunCallbacksEachTime) {
  Sequence s = Sequence::Create();
  s.AppendCallback([this] { j.push_back("start"); })
      .Append(engine::TweenLocalMove(t, {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
      .AppendCallback([this] { j.push_back("end"); })
      .SetLoops(2);
  engine.Step(15);  // 0.3 s: half-way through the second run
  // The second run is 0.1 s into its 0.2 s move. The child goes back to its first start value of
  // 0; reading the start again at x = 1 would leave it standing at 1.
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(j, (Journal{"start", "end", "start"}));
  engine.Step(5);
  EXPECT_EQ(j, (Journal{"start", "end", "start", "end"}));
  EXPECT_EQ(t->localPosition().x, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, YoyoSequencePlaysItsTimelineBackwards) {
  Sequence s = Sequence::Create();
  s.Append(engine::TweenLocalMove(t, {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
      .Append(engine::TweenLocalMove(t, {1, 1, 0}, 0.2f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // The timeline is 0.4 s long, so on the way back 0.5 s maps to 0.8 - 0.5 = 0.3 s, half-way
  // through the second move. In the same way 0.7 s maps to 0.1 s, half-way through the first.
  engine.Step(25);  // 0.5 s: 0.1 s into the way back, so on the second move
  EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(t->localPosition().y, 0.5f, 1e-4f);
  engine.Step(10);  // 0.7 s: back on the first move
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-4f);
  engine.Step(5);
  EXPECT_EQ(t->localPosition(), (Vec3{}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, NestedSequencesRunInsideTheirSlotOnEveryRun) {
  // The inner sequence is 0.1 s long and sits after a pause of 0.1 s, so a run of the outer one
  // takes 0.2 s.
  Sequence inner = Sequence::Create();
  inner.AppendCallback([this] { j.push_back("in"); })
      .Append(engine::TweenLocalMove(t, {1, 0, 0}, 0.1f).SetEase(Ease::Linear))
      .AppendCallback([this] { j.push_back("out"); });
  Sequence outer = Sequence::Create();
  outer.AppendInterval(0.1f)
      .Append(inner)
      .AppendCallback([this] { j.push_back("end"); })
      .SetLoops(2);
  engine.Step(4);
  EXPECT_TRUE(j.empty());
  engine.Step(4);  // 0.16 s: inside the inner sequence
  EXPECT_EQ(j, (Journal{"in"}));
  // 0.06 s into a move of 0.1 s gives 0.6.
  EXPECT_NEAR(t->localPosition().x, 0.6f, 1e-4f);
  engine.Step(12);  // 0.4 s: both runs done
  // "out" and "end" share the same moment, and what belongs to the inner sequence comes first. The
  // second run plays the inner one again, its callbacks included.
  EXPECT_EQ(j, (Journal{"in", "out", "end", "in", "out", "end"}));
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequence, InsertPlacesAtAnAbsoluteTimeAndDelaysCountInsideTheSlot) {
  float a = 0, b = 0;
  Sequence s = Sequence::Create();
  // The order of the Insert calls does not matter, only their times. The slot of b starts at 0 and
  // spends 0.1 s on its delay, so b moves from 0.1 to 0.2 s. The slot of a lasts from 0.2 to 0.4 s
  // and sets the end of the sequence.
  s.Insert(0.2f, engine::TweenTo([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.2f)
                     .SetEase(Ease::Linear))
      .Insert(0, engine::TweenTo([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.1f)
                     .SetEase(Ease::Linear)
                     .SetDelay(0.1f));
  engine.Step(5);  // 0.1 s
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  engine.Step(5);  // 0.2 s
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(a, 0.0f);
  engine.Step(5);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  engine.Step(5);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, KillingTheSequenceKillsItsChildrenWhichRefuseControlOfTheirOwn) {
  Tween child = engine::TweenMove(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnKill([this] {
    j.push_back("child");
  });
  Sequence s = Sequence::Create();
  s.Append(child).SetTarget(t).OnKill([this] { j.push_back("sequence"); });
  engine.Step(10);
  child.Kill();  // refused: the sequence owns it
  child.Pause();
  engine.Step(10);
  // 20 frames are 0.4 s of a 1 s move. Had the child obeyed either call, it would have stopped at
  // 0.2.
  EXPECT_NEAR(t->position().x, 0.4f, 1e-4f);
  EXPECT_EQ(engine::KillTweens(t), 1) << "only the sequence counts as a tween of its target";
  // The child's kill callback runs before that of the sequence.
  EXPECT_EQ(j, (Journal{"child", "sequence"}));
  EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenSequence, EntriesCanOnlyBeAddedBeforeTheStart) {
  Sequence s = Sequence::Create();
  s.Append(engine::TweenMove(t, {1, 0, 0}, 0.2f));
  // One frame is enough to start the sequence, and from then on its entries are fixed.
  engine.Step(1);
  Tween late = engine::TweenScale(t, 2.0f, 0.2f);
  s.Append(late);
  // The two are the sequence and the late tween; the move inside the sequence is not counted
  // separately.
  EXPECT_EQ(engine::TweenSystem::Get().ActiveCount(), 2) << "the refused tween runs on its own";
  engine.Step(20);
  EXPECT_EQ(t->localScale().x, 2.0f);

  Tween owned = engine::TweenMove(t, {0, 0, 0}, 0.2f);
  Sequence first = Sequence::Create(), second = Sequence::Create();
  first.Append(owned);
  // Both entries are refused, so second stays empty, and first keeps the move.
  second.Append(owned).Append(second);  // neither a tween owned elsewhere nor itself
  engine.Step(1);
  EXPECT_FALSE(second.IsActive()) << "an empty sequence completes at once";
}

TEST_F(TweenSequence, DestroyedChildTargetIsSkippedWhileTheSequenceGoesOn) {
  GameObject* doomed = GameObject::Create("doomed");
  Sequence s = Sequence::Create();
  s.Append(engine::TweenMove(doomed->transform(), {1, 0, 0}, 0.2f))
      .Append(engine::TweenMove(t, {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
      .OnComplete([this] { j.push_back("done"); });
  engine.Step(5);
  // This falls half-way through the first move. The 20 frames that follow carry the time to 0.5 s,
  // past the 0.4 s end, so the second move and the completion callback must both have run.
  engine::Destroy(doomed);
  engine.Step(20);
  EXPECT_EQ(t->position().x, 1.0f);
  EXPECT_EQ(j, (Journal{"done"}));
}

}  // namespace
