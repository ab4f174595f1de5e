/*
 * Covers push streams: Subject, which delivers values by hand, and the engine's EveryFrame and
 * Interval, which deliver during Step. Subscribers write what they receive into local journals or
 * counters that the tests compare. A Subscription owns the connection: disposing or destroying it
 * ends delivery, and it may outlive its source. The hard cases are changes made while a value is
 * being delivered, subscribers that throw, and engines that go away first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reactive.h"
#include "engine/core/Time.h"

using engine::Engine;
using engine::Subject;
using engine::Subscription;
using Journal = std::vector<std::string>;

namespace {

TEST(Subject, DeliversToCurrentSubscribersUntilTheyUnsubscribe) {
  Subject<int> subject;
  Journal j;
  Subscription a = subject.Subscribe([&](const int& v) { j.push_back("a" + std::to_string(v)); });
  std::optional<Subscription> b =
      subject.Subscribe([&](const int& v) { j.push_back("b" + std::to_string(v)); });
  subject.OnNext(1);
  a.Dispose();
  subject.OnNext(2);
  b.reset();  // destruction unsubscribes too
  subject.OnNext(3);
  EXPECT_EQ(j, (Journal{"a1", "b1", "b2"}));
}

TEST(Subject, SubscribersChangedDuringANotificationTakeEffectSafely) {
  Subject<int> subject;
  Journal j;
  // Both handles are declared before the first subscriber because its callback captures them by
  // reference; they are filled in later.
  Subscription second;
  Subscription late;
  Subscription first = subject.Subscribe([&](const int& v) {
    j.push_back("first" + std::to_string(v));
    // Runs again for value 2, when the subscription has already ended, so a repeated Dispose must
    // do nothing.
    second.Dispose();  // not called for this value any more
    if (v == 1)
      late = subject.Subscribe([&](const int& w) { j.push_back("late" + std::to_string(w)); });
  });
  second = subject.Subscribe([&](const int& v) { j.push_back("second" + std::to_string(v)); });
  subject.OnNext(1);
  // The late subscriber joined during value 1 and did not get it; 2 is the first value it sees.
  subject.OnNext(2);
  EXPECT_EQ(j, (Journal{"first1", "first2", "late2"}));
}

TEST(Subject, CompletionEndsTheSubject) {
  Subject<std::string> subject;
  Journal j;
  Subscription s = subject.Subscribe([&](const std::string& v) { j.push_back(v); },
                                     [&] { j.push_back("done"); });
  subject.OnNext("x");
  subject.OnCompleted();
  subject.OnNext("ignored");
  subject.OnCompleted();
  // Subscribing after completion calls the completion callback right away and delivers no values.
  Subscription late = subject.Subscribe([&](const std::string& v) { j.push_back("late " + v); },
                                        [&] { j.push_back("late done"); });
  EXPECT_EQ(j, (Journal{"x", "done", "late done"}));
}

TEST(Subject, ASubscriptionMayOutliveItsSubject) {
  Subscription s;
  {
    Subject<int> subject;
    s = subject.Subscribe([](const int&) {});
  }
  s.Dispose();  // nothing left to unsubscribe from; must be harmless
}

TEST(Streams, EveryFrameCallsOncePerFrameFromTheNextFrameUntilDisposed) {
  Engine e;
  // Two frames pass before anyone subscribes. The values are frame numbers, not a count from the
  // subscription, so the first one received is 3.
  e.Step(2);
  std::vector<uint64_t> frames;
  std::optional<Subscription> s =
      engine::EveryFrame().Subscribe([&](const uint64_t& f) { frames.push_back(f); });
  e.Step(3);
  s.reset();
  e.Step(2);
  EXPECT_EQ(frames, (std::vector<uint64_t>{3, 4, 5}));

  // One subscriber ends the next one during the same pass: the next one is not called again.
  std::vector<uint64_t> seen;
  Subscription second;
  Subscription first = engine::EveryFrame().Subscribe([&](const uint64_t& f) {
    // Frames 8 to 10 run here. In frame 9 this callback goes first, having subscribed first, and
    // ends the other before its turn, which leaves only 8 recorded.
    if (f == 9) second.Dispose();
  });
  second = engine::EveryFrame().Subscribe([&](const uint64_t& f) { seen.push_back(f); });
  e.Step(3);
  EXPECT_EQ(seen, (std::vector<uint64_t>{8}));
}

TEST(Streams, IntervalTicksOnScaledTimeWithItsSequenceNumber) {
  struct Case {
    const char* name;
    float timeScale;
    float period;
    int frames;
    // 1502 is the third tick, number 2, in frame 15. A frame lasts 0.02 s of unscaled time, so 0.1
    // s takes 5 frames, or 10 at half speed; a 0.01 s period ticks twice in each frame, with the
    // numbers running on.
    std::vector<int64_t> ticks;  // one entry per tick: frame * 100 + sequence number
  };
  const Case cases[] = {
      {"0.1 s", 1, 0.1f, 15, {500, 1001, 1502}},
      {"0.1 s at half speed", 0.5f, 0.1f, 20, {1000, 2001}},
      {"shorter than a frame catches up", 1, 0.01f, 2, {100, 101, 202, 203}},
      {"paused", 0, 0.1f, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    engine::Time::SetTimeScale(c.timeScale);
    std::vector<int64_t> ticks;
    Subscription s = engine::Interval(c.period).Subscribe(
        [&](const int64_t& n) { ticks.push_back(int64_t(engine::Time::frameCount()) * 100 + n); });
    e.Step(c.frames);
    EXPECT_EQ(ticks, c.ticks);
  }
}

TEST(Streams, AThrowingSubscriberIsLoggedAndUnsubscribed) {
  Engine e;
  int calls = 0, others = 0;
  Subscription bad = engine::EveryFrame().Subscribe([&](const uint64_t&) {
    ++calls;
    throw std::runtime_error("stream fault");
  });
  // Subscribed after the throwing one, so it also shows that the fault does not cut the pass
  // short: it is called in all three frames.
  Subscription good = engine::EveryFrame().Subscribe([&](const uint64_t&) { ++others; });
  engine::Log::StartCapture();
  e.Step(3);
  auto lines = engine::Log::StopCapture();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(others, 3);
  // One line for three frames: the subscriber is dropped after its first throw and cannot fill the
  // log.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("stream fault"), std::string::npos);
}

TEST(Streams, TeardownDropsStreamsAndLaterDisposalIsHarmless) {
  int calls = 0;
  // Lives outside the engine's block, so it is disposed after its engine has gone and while
  // another one is running.
  Subscription s;
  {
    Engine e;
    s = engine::EveryFrame().Subscribe([&](const uint64_t&) { ++calls; });
    e.Step(2);
  }
  Engine next;
  next.Step(2);
  EXPECT_EQ(calls, 2) << "a stream of a torn-down engine never runs in the next one";
  s.Dispose();
}

}  // namespace
