/*
 * Tests coroutine routines and their scheduler: when each wait ends, how nested routines join
 * their caller, and what ends a routine early. StartRoutine runs a body up to its first wait; from
 * then on Step resumes it in the phase its wait belongs to, frame phase, fixed step or end of
 * frame. A routine and those it awaits form one chain, which counts as one live routine and is
 * stopped as a whole. Frames are destroyed with their locals, so guard objects count the endings.
 * Journals and counters that routines refer to must outlive those frames, which decides where
 * tests declare them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using engine::Engine;
using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scheduler;
using engine::Time;
using Journal = std::vector<std::string>;

namespace {

// Has no behavior of its own; it serves as the owner that routines are started on and stopped
// with.
struct Host : engine::Component {};

// Counts the destruction of a routine's frame (its locals go when the frame goes).
struct FrameGuard {
  // Written when the frame is destroyed, possibly as late as engine teardown, so the counter has
  // to live that long.
  int* destroyed;
  ~FrameGuard() { ++*destroyed; }
};

// Records the frame of every step until stopped.
Routine Ticker(std::vector<uint64_t>& frames, int& destroyed) {
  FrameGuard g{&destroyed};
  for (;;) {
    // The first entry is made during the start itself: a ticker started in frame 0 and stepped
    // twice holds 0, 1, 2.
    frames.push_back(Time::frameCount());
    co_await engine::NextFrame{};
  }
}

Routine Steps(Journal& j) {
  j.push_back("a");
  co_await engine::NextFrame{};
  j.push_back("b");
  co_await engine::NextFrame{};
  j.push_back("c");
}

class RoutineTest : public ::testing::Test {
 protected:
  Journal j;  // declared before the engine, whose teardown destroys frames that refer to it
  Engine engine;
  GameObject* object = GameObject::Create("host");
  Host* host = object->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsSynchronouslyUpToItsFirstWaitThenOneStepPerFrame) {
  RoutineHandle h = host->StartRoutine(Steps(j));
  EXPECT_EQ(j, (Journal{"a"}));
  EXPECT_TRUE(Scheduler::IsRunning(h));
  EXPECT_EQ(Scheduler::LiveCount(), 1u);
  engine.Step(1);
  EXPECT_EQ(j, (Journal{"a", "b"}));
  engine.Step(1);
  EXPECT_EQ(j, (Journal{"a", "b", "c"}));
  EXPECT_FALSE(Scheduler::IsRunning(h));
  EXPECT_EQ(Scheduler::LiveCount(), 0u);
}

TEST_F(RoutineTest, RoutineWithoutWaitsFinishesInsideStart) {
  auto noWait = [](Journal& jj) -> Routine {
    jj.push_back("done");
    co_return;
  };
  RoutineHandle h = host->StartRoutine(noWait(j));
  EXPECT_TRUE(h.IsValid());
  EXPECT_EQ(j, (Journal{"done"}));
  EXPECT_FALSE(Scheduler::IsRunning(h));
  EXPECT_EQ(Scheduler::LiveCount(), 0u);
}

// Tells where a routine was when its wait ended. The flag is needed because a wait that ends at
// once records frame 0, which is also the default.
struct Resumed {
  uint64_t frame = 0;
  bool inFixed = false;
  bool set = false;
};

// The wait is taken by value and so lives in the coroutine frame, not in the caller's expression,
// which is gone by the time the routine resumes.
template <class Wait>
Routine AwaitThenRecord(Wait wait, Resumed* r) {
  co_await std::move(wait);
  *r = {Time::frameCount(), Time::inFixedStep(), true};
}

// The second wait is registered in the phase where the first one ends.
template <class First, class Second>
Routine AwaitBothThenRecord(First first, Second second, Resumed* r) {
  co_await std::move(first);
  co_await std::move(second);
  *r = {Time::frameCount(), Time::inFixedStep(), true};
}

TEST(RoutineWaits, EachWaitEndsInItsFrameAndPhase) {
  struct Case {
    const char* name;
    float timeScale;
    std::function<Routine(Resumed*)> make;
    // A frame lasts 0.02 s at normal speed: 0.1 s takes 5 frames, or 10 at half speed, while the
    // real-time wait ignores the scale and stays at 5.
    uint64_t frame;  // 0: synchronously, inside StartRoutine
    bool inFixed;
  };
  // Copies the frame number into the condition, as the condition is still called after this helper
  // has returned.
  auto flagAt = [](uint64_t f) { return [f] { return Time::frameCount() >= f; }; };
  const Case cases[] = {
      {"next frame", 1, [](Resumed* r) { return AwaitThenRecord(engine::NextFrame{}, r); }, 1,
       false},
      {"end of frame", 1, [](Resumed* r) { return AwaitThenRecord(engine::EndOfFrame{}, r); }, 1,
       false},
      {"next fixed step", 1, [](Resumed* r) { return AwaitThenRecord(engine::NextFixedStep{}, r); },
       1, true},
      {"next fixed step from inside a fixed step", 1,
       [](Resumed* r) {
         // The first wait ends in the fixed step of frame 1. The second must not end in that same
         // step, so it takes the one of frame 2.
         return AwaitBothThenRecord(engine::NextFixedStep{}, engine::NextFixedStep{}, r);
       },
       2, true},
      {"next frame from inside a fixed step", 1,
       [](Resumed* r) {
         // Registered in frame 1 before that frame's own routine phase has come; it still has to
         // skip it and end in frame 2.
         return AwaitBothThenRecord(engine::NextFixedStep{}, engine::NextFrame{}, r);
       },
       2, false},
      {"end of frame from inside a fixed step", 1,
       [](Resumed* r) {
         // The end of frame 1 still lies ahead when this wait begins, so unlike the two cases
         // above it ends in the same frame.
         return AwaitBothThenRecord(engine::NextFixedStep{}, engine::EndOfFrame{}, r);
       },
       1, false},
      {"0.1 s scaled", 1, [](Resumed* r) { return AwaitThenRecord(engine::WaitSeconds{0.1f}, r); },
       5, false},
      {"0.1 s at half speed", 0.5f,
       [](Resumed* r) { return AwaitThenRecord(engine::WaitSeconds{0.1f}, r); }, 10, false},
      {"0.1 s real time at half speed", 0.5f,
       [](Resumed* r) { return AwaitThenRecord(engine::WaitSecondsRealtime{0.1f}, r); }, 5, false},
      {"0 s still waits a frame", 1,
       [](Resumed* r) { return AwaitThenRecord(engine::WaitSeconds{0}, r); }, 1, false},
      {"1 s (fifty frames)", 1,
       [](Resumed* r) { return AwaitThenRecord(engine::WaitSeconds{1}, r); }, 50, false},
      {"until frame 3", 1,
       [&](Resumed* r) { return AwaitThenRecord(engine::WaitUntil{flagAt(3)}, r); }, 3, false},
      {"while before frame 4", 1,
       [](Resumed* r) {
         return AwaitThenRecord(engine::WaitWhile{[] { return Time::frameCount() < 4; }}, r);
       },
       4, false},
      {"until, already true", 1,
       [](Resumed* r) { return AwaitThenRecord(engine::WaitUntil{[] { return true; }}, r); }, 0,
       false},
      {"while, already false", 1,
       [](Resumed* r) { return AwaitThenRecord(engine::WaitWhile{[] { return false; }}, r); }, 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Time::SetTimeScale(c.timeScale);
    Host* h = GameObject::Create("host")->AddComponent<Host>();
    Resumed r;
    h->StartRoutine(c.make(&r));
    if (c.frame == 0) {
      EXPECT_TRUE(r.set) << "an already satisfied condition does not suspend";
    }
    // Runs past the longest case of 50 frames, so a wait that ends too late is reported with its
    // frame number.
    e.Step(60);
    EXPECT_TRUE(r.set);
    EXPECT_EQ(r.frame, c.frame);
    EXPECT_EQ(r.inFixed, c.inFixed);
  }
}

// From inside a hook, "next" means the next step or frame, not the routine phase that follows
// the hook in the same step or frame.
TEST(RoutineWaits, WaitsStartedFromHooksEndInTheNextStepOrFrame) {
  // Each hook starts its routine in frame 2 only, so both results must name frame 3. Ending in 2
  // would mean that the phase after the hook already took the fresh wait.
  struct Starter : engine::Component {
    Resumed fromFixed, fromFrame;
    void OnFixedStep() override {
      if (Time::frameCount() == 2)
        StartRoutine(AwaitThenRecord(engine::NextFixedStep{}, &fromFixed));
    }
    void OnFrame() override {
      if (Time::frameCount() == 2) StartRoutine(AwaitThenRecord(engine::NextFrame{}, &fromFrame));
    }
  };
  Engine e;
  Starter* s = GameObject::Create("starter")->AddComponent<Starter>();
  e.Step(4);
  EXPECT_EQ(s->fromFixed.frame, 3u);
  EXPECT_TRUE(s->fromFixed.inFixed);
  EXPECT_EQ(s->fromFrame.frame, 3u);
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndOuterResumesInTheFrameItEnds) {
  struct Local {
    static Routine Inner(Journal& j) {
      j.push_back("inner:start");
      co_await engine::NextFrame{};
      j.push_back("inner:end@" + std::to_string(Time::frameCount()));
    }
    static Routine Outer(Journal& j) {
      j.push_back("outer:start");
      // Awaiting a routine starts it on the spot, without a frame in between. When it ends in
      // frame 1, the lines below run in frame 1 too.
      co_await Inner(j);
      j.push_back("outer:after@" + std::to_string(Time::frameCount()));
      co_await engine::NextFrame{};
      j.push_back("outer:end@" + std::to_string(Time::frameCount()));
    }
  };
  host->StartRoutine(Local::Outer(j));
  EXPECT_EQ(j, (Journal{"outer:start", "inner:start"}));
  EXPECT_EQ(Scheduler::LiveCount(), 1u) << "a nested routine is part of its outer routine's chain";
  engine.Step(2);
  EXPECT_EQ(j,
            (Journal{"outer:start", "inner:start", "inner:end@1", "outer:after@1", "outer:end@2"}));
}

TEST_F(RoutineTest, ExceptionOfANestedRoutineIsRethrownAtTheAwait) {
  struct Local {
    static Routine Inner() {
      co_await engine::NextFrame{};
      throw std::runtime_error("inner failed");
    }
    static Routine Outer(Journal& j) {
      try {
        co_await Inner();
      } catch (const std::runtime_error& e) {
        j.push_back(std::string("caught ") + e.what());
      }
      // Placed after the handler because C++ does not allow co_await inside a catch block. It also
      // shows that the outer routine can go on waiting after a caught exception.
      co_await engine::NextFrame{};
      j.push_back("outer goes on");
    }
  };
  host->StartRoutine(Local::Outer(j));
  engine.Step(2);
  EXPECT_EQ(j, (Journal{"caught inner failed", "outer goes on"}));
}

// Builds a chain of depth + 1 frames in which only the innermost one waits. When that one ends,
// the others finish one after another in the same step.
Routine Deep(int depth, int& leaves, int& destroyed) {
  FrameGuard g{&destroyed};
  if (depth == 0) {
    co_await engine::NextFrame{};
    ++leaves;
    co_return;
  }
  co_await Deep(depth - 1, leaves, destroyed);
}

TEST_F(RoutineTest, LongNestedChainsStartFinishAndStopWithoutDeepStacks) {
  // With one level of native stack per routine, starting, finishing or destroying a chain this
  // long could overflow the stack.
  constexpr int kDepth = 50000;
  int leaves = 0, finishedFrames = 0, stoppedFrames = 0;
  host->StartRoutine(Deep(kDepth, leaves, finishedFrames));
  Host* other = GameObject::Create("other")->AddComponent<Host>();
  other->StartRoutine(Deep(kDepth, leaves, stoppedFrames));
  other->StopAllRoutines();
  // The innermost routine at depth 0 has a frame as well, hence one more than the depth.
  EXPECT_EQ(stoppedFrames, kDepth + 1);
  engine.Step(1);
  // Only the first chain gets to its leaf; the stopped one was destroyed while still waiting
  // there.
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(finishedFrames, kDepth + 1);
  EXPECT_EQ(Scheduler::LiveCount(), 0u);
}

TEST_F(RoutineTest, StopAllOfStopsNestedRoutinesAndDestroysTheirFrames) {
  struct Local {
    // The name is taken by value, so it stays in the frame for the journal line after the wait.
    static Routine Inner(Journal& j, int& destroyed, std::string who) {
      FrameGuard g{&destroyed};
      co_await engine::WaitSeconds{0.1f};
      j.push_back(who + ":inner");
    }
    static Routine Outer(Journal& j, int& destroyed, std::string who) {
      FrameGuard g{&destroyed};
      co_await Inner(j, destroyed, who);
      j.push_back(who + ":outer");
    }
  };
  int destroyed = 0;
  Host* bystander = GameObject::Create("bystander")->AddComponent<Host>();
  host->StartRoutine(Local::Outer(j, destroyed, "a"));
  host->StartRoutine(Local::Outer(j, destroyed, "b"));
  bystander->StartRoutine(Local::Outer(j, destroyed, "c"));
  ASSERT_EQ(Scheduler::LiveCount(), 3u);
  // Two frames make 0.04 s of the 0.1 s wait, so the three chains are stopped or kept in the
  // middle of it.
  engine.Step(2);
  Scheduler::StopAllOf(host);
  EXPECT_EQ(Scheduler::LiveCount(), 1u);
  EXPECT_EQ(destroyed, 4) << "both frames of both stopped chains are destroyed at once";
  // Takes the engine to frame 12, well past frame 5, where the remaining chain ends. A stopped
  // chain that was still registered would have written its lines by then.
  engine.Step(10);
  EXPECT_EQ(j, (Journal{"c:inner", "c:outer"}));
}

// The owner-loss cases run inside a routine of another component that is resumed in the same
// phase, just before the victim's wait would end: the victim must not be resumed in that phase.
TEST(RoutineOwnership, RoutinesEndWithTheirOwnerAndAreNeverResumedAfterIt) {
  struct Setup {
    GameObject* parent;
    GameObject* victimObject;
    Host* victim;
    RoutineHandle handle;
  };
  struct Case {
    const char* name;
    std::function<void(Setup&)> act;
  };
  const Case cases[] = {
      {"StopAllRoutines", [](Setup& w) { w.victim->StopAllRoutines(); }},
      {"StopRoutine", [](Setup& w) { w.victim->StopRoutine(w.handle); }},
      {"object deactivated", [](Setup& w) { w.victimObject->SetActive(false); }},
      {"parent deactivated", [](Setup& w) { w.parent->SetActive(false); }},
      {"component destroyed", [](Setup& w) { engine::Destroy(w.victim); }},
      {"object destroyed", [](Setup& w) { engine::Destroy(w.victimObject); }},
      {"parent destroyed", [](Setup& w) { engine::Destroy(w.parent); }},
      {"object destroyed immediately", [](Setup& w) { engine::DestroyImmediate(w.victimObject); }},
  };
  struct Local {
    static Routine Killer(std::function<void(Setup&)> act, Setup* w) {
      // Two waits bring the killer to frame 2, where the victim, after recording 0 and 1, is due
      // to record 2.
      co_await engine::NextFrame{};
      co_await engine::NextFrame{};
      act(*w);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the engine, like the counter below, so they are still valid if teardown has
    // to destroy a ticker that was not stopped.
    std::vector<uint64_t> frames;
    int destroyed = 0;
    Engine e;
    Setup w;
    w.parent = GameObject::Create("parent");
    w.victimObject = GameObject::Create("victim", w.parent->transform());
    w.victim = w.victimObject->AddComponent<Host>();
    Host* killer = GameObject::Create("killer")->AddComponent<Host>();
    // Started before the victim's routine so that it is resumed first in each frame. The handle it
    // needs is filled in on the next line, long before frame 2 reads it.
    killer->StartRoutine(Local::Killer(c.act, &w));
    w.handle = w.victim->StartRoutine(Ticker(frames, destroyed));
    e.Step(2);
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(Scheduler::IsRunning(w.handle));
    // The killer has run to its end as well, so no routine is left at all.
    EXPECT_EQ(Scheduler::LiveCount(), 0u);
    e.Step(3);
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1}));
  }
}

TEST_F(RoutineTest, DisablingTheComponentLeavesItsRoutinesRunningDeactivatingStopsThem) {
  std::vector<uint64_t> frames;
  int destroyed = 0;
  host->StartRoutine(Ticker(frames, destroyed));
  // A disabled component still owns its routines, so the ticker records frames 1 and 2. Only
  // deactivating the object below stops it.
  host->SetEnabled(false);
  engine.Step(2);
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2}));
  object->SetActive(false);
  EXPECT_EQ(destroyed, 1);
  engine.Step(2);
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2}));
  EXPECT_EQ(Scheduler::LiveCount(), 0u);
}

TEST(RoutineOwnership, StartOnAnInactiveObjectIsRefused) {
  Engine e;
  GameObject* g = GameObject::Create("sleeping");
  Host* h = g->AddComponent<Host>();
  g->SetActive(false);
  Journal j;
  engine::Log::StartCapture();
  // Calling Steps creates the coroutine without running its body; StartRoutine does that. The
  // refusal therefore leaves the journal empty, gives back an invalid handle and logs one line.
  RoutineHandle handle = h->StartRoutine(Steps(j));
  auto lines = engine::Log::StopCapture();
  EXPECT_FALSE(handle.IsValid());
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(Scheduler::LiveCount(), 0u);
}

// A chain that ends itself mid-step goes on to its next wait and is destroyed there.
TEST(RoutineStops, StoppingTheRunningChainFromInsideItIsDeferredToItsNextWait) {
  struct Ctx {
    Host* host;
    RoutineHandle self;
    Journal j;
    int destroyed = 0;
  };
  struct Local {
    static Routine Body(Ctx* c, std::function<void(Ctx&)> stop) {
      FrameGuard g{&c->destroyed};
      // Waiting first lets StartRoutine return, so the handle in the context is set before the
      // stop uses it.
      co_await engine::NextFrame{};
      // The frame cannot be destroyed while its code is running, so a stop from inside only marks
      // the chain. The line after it still runs, and the next co_await ends the routine.
      stop(*c);
      c->j.push_back("rest of the step");
      co_await engine::NextFrame{};
      c->j.push_back("resumed");
    }
    static Routine StopsOuterThenEnds(Ctx* c) {
      c->host->StopRoutine(c->self);
      // This routine ends without a wait of its own. The chain is then destroyed instead of
      // returning to the outer await, so the outer line is never journaled.
      co_return;
    }
    static Routine Nested(Ctx* c) {
      FrameGuard g{&c->destroyed};
      co_await engine::NextFrame{};
      co_await StopsOuterThenEnds(c);
      c->j.push_back("outer after a nested routine stopped the chain");
    }
  };
  struct Case {
    const char* name;
    std::function<Routine(Ctx*)> make;
    Journal expected;
  };
  const Case cases[] = {
      {"StopRoutine on itself",
       [](Ctx* c) { return Local::Body(c, [](Ctx& x) { x.host->StopRoutine(x.self); }); },
       {"rest of the step"}},
      {"StopAllRoutines of its owner",
       [](Ctx* c) { return Local::Body(c, [](Ctx& x) { x.host->StopAllRoutines(); }); },
       {"rest of the step"}},
      {"destroys its own object",
       [](Ctx* c) { return Local::Body(c, [](Ctx& x) { engine::Destroy(x.host->gameObject()); }); },
       {"rest of the step"}},
      {"a nested routine stops the chain and returns", [](Ctx* c) { return Local::Nested(c); }, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Declared before the engine because the routines keep a pointer to it, and teardown may still
    // destroy their frames.
    Ctx c;
    Engine e;
    c.host = GameObject::Create("host")->AddComponent<Host>();
    c.self = c.host->StartRoutine(k.make(&c));
    e.Step(1);
    EXPECT_EQ(c.j, k.expected);
    // Only one guarded frame exists in each case, since the nested routine that stops the chain
    // has no guard. A count of 2 would mean a double destruction.
    EXPECT_EQ(c.destroyed, 1);
    EXPECT_EQ(Scheduler::LiveCount(), 0u);
    e.Step(2);
    EXPECT_EQ(c.j, k.expected);
  }
}

TEST_F(RoutineTest, RoutinesStartedDuringAPhaseWaitForItsNextRun) {
  struct Local {
    static Routine Late(Journal& j, const bool* flag) {
      j.push_back("late:start@" + std::to_string(Time::frameCount()));
      // The flag is still false when this condition is first checked, since the starter sets it
      // only after StartRoutine has returned. Otherwise the routine would not suspend here.
      co_await engine::WaitUntil{[flag] { return *flag; }};
      j.push_back("late:until@" + std::to_string(Time::frameCount()));
      co_await engine::NextFrame{};
      j.push_back("late:next@" + std::to_string(Time::frameCount()));
    }
    static Routine Starter(Host* h, Journal& j, bool* flag) {
      co_await engine::NextFrame{};
      h->StartRoutine(Late(j, flag));
      *flag = true;  // already true when the phase reaches the new wait, which is not checked yet
    }
  };
  bool flag = false;
  host->StartRoutine(Local::Starter(host, j, &flag));
  engine.Step(3);
  // Late starts within the phase of frame 1, so its condition is first looked at again in frame 2
  // and its next wait ends in frame 3.
  EXPECT_EQ(j, (Journal{"late:start@1", "late:until@2", "late:next@3"}));
}

TEST_F(RoutineTest, EscapedExceptionsAreLoggedAndEndOnlyTheirRoutine) {
  struct Local {
    static Routine ThrowsAtStart() {
      throw std::runtime_error("failed at start");
      // Never reached, but it makes this function a coroutine. Without it the exception would
      // leave the plain call that creates the routine, before the scheduler is involved.
      co_return;
    }
    static Routine ThrowsAfterWait() {
      co_await engine::NextFrame{};
      throw std::runtime_error("failed later");
    }
    static Routine ConditionThrows() {
      co_await engine::WaitUntil{[]() -> bool {
        if (Time::frameCount() >= 2) throw std::runtime_error("condition failed");
        return false;
      }};
    }
  };
  struct Case {
    const char* name;
    Routine (*make)();
    const char* message;
  };
  const Case cases[] = {
      {"inside the start", Local::ThrowsAtStart, "failed at start"},
      {"after a wait", Local::ThrowsAfterWait, "failed later"},
      {"from a wait condition", Local::ConditionThrows, "condition failed"},
  };
  std::vector<uint64_t> frames;
  int destroyed = 0;
  // Runs beside the failing routines on the same owner, to show that a fault ends neither its
  // neighbors nor the owner's other routines.
  host->StartRoutine(Ticker(frames, destroyed));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::StartCapture();
    host->StartRoutine(c.make());
    engine.Step(3);
    auto lines = engine::Log::StopCapture();
    // Stops the test here on a mismatch, because the checks below read the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("error: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    // The message also names the owner's object in quotes, so a fault can be traced to where it
    // ran.
    EXPECT_NE(lines[0].find("'host'"), std::string::npos) << lines[0];
    EXPECT_EQ(Scheduler::LiveCount(), 1u) << "only the ticker is left";
  }
  // One entry from the start plus three frames for each of the three cases gives 1 + 9 = 10.
  EXPECT_EQ(frames.size(), 10u) << "the ticker ran through every frame";
  // Its counters die with this test body, before the fixture's engine would destroy its frame.
  host->StopAllRoutines();
  EXPECT_EQ(destroyed, 1);
}

TEST(RoutineTeardown, EngineTeardownDestroysWaitingFramesWithoutResumingThem) {
  std::vector<uint64_t> frames;
  int destroyed = 0;
  {
    // The inner block ends the engine while the vectors and counters that both tickers refer to
    // are still alive.
    Engine e;
    Host* h = GameObject::Create("host")->AddComponent<Host>();
    h->StartRoutine(Ticker(frames, destroyed));
    Scheduler::Start(nullptr,
                     Ticker(frames, destroyed));  // nobody's routine: only teardown ends it
    e.Step(1);
  }
  // Each ticker records once at its start and once in frame 1. A third pair would mean that
  // teardown resumed them.
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 0, 1, 1}));
  EXPECT_EQ(destroyed, 2);
  // The count can be read without an engine and must be back at zero, or the next engine would
  // inherit routines.
  EXPECT_EQ(Scheduler::LiveCount(), 0u);
}

// A component whose routines wait on its own state: their conditions read it.
struct Watched : engine::Component {
  // Stays false throughout, so the conditions built on it never end a wait by themselves.
  bool done = false;
};

template <class W>
Routine AwaitGuarded(W wait, bool* resumed, int* destroyed) {
  // Guards the awaiting frame: the counter rises when it is destroyed, whether or not the wait has
  // ended.
  FrameGuard g{destroyed};
  co_await std::move(wait);
  *resumed = true;
}

Routine Forever(int* destroyed) {
  FrameGuard g{destroyed};
  // Has no end of its own, so a routine awaiting it can finish only by being destroyed.
  for (;;) co_await engine::NextFrame{};
}

Routine AwaitNested(bool* resumed, int* destroyed) {
  FrameGuard g{destroyed};
  co_await Forever(destroyed);
  *resumed = true;
}

// However a routine suspended in any wait ends (its owner destroyed, the routine stopped, the
// engine quitting), its frames are destroyed once, it is never resumed, and its condition is not
// run again once its owner is gone.
TEST(RoutineEndings, ARoutineEndsInEveryWaitWithoutResumingOrReadingItsOwner) {
  struct Wait {
    const char* name;
    std::function<Routine(Watched*, bool*, int*)> make;
    // The nested case holds two frames, the awaiting routine and the endless one; in the other
    // cases a single frame waits.
    int frames;  // the frames the wait holds a routine that way
  };
  const Wait waits[] = {
      {"next frame",
       [](Watched*, bool* r, int* d) { return AwaitGuarded(engine::NextFrame{}, r, d); }, 1},
      {"end of frame",
       [](Watched*, bool* r, int* d) { return AwaitGuarded(engine::EndOfFrame{}, r, d); }, 1},
      {"next fixed step",
       [](Watched*, bool* r, int* d) { return AwaitGuarded(engine::NextFixedStep{}, r, d); }, 1},
      {"seconds",
       [](Watched*, bool* r, int* d) { return AwaitGuarded(engine::WaitSeconds{5}, r, d); }, 1},
      {"realtime seconds",
       [](Watched*, bool* r, int* d) { return AwaitGuarded(engine::WaitSecondsRealtime{5}, r, d); },
       1},
      {"until, on the owner",
       [](Watched* w, bool* r, int* d) {
         return AwaitGuarded(engine::WaitUntil{[w] { return w->done; }}, r, d);
       },
       1},
      {"while, on the owner",
       [](Watched* w, bool* r, int* d) {
         return AwaitGuarded(engine::WaitWhile{[w] { return !w->done; }}, r, d);
       },
       1},
      {"nested routine", [](Watched*, bool* r, int* d) { return AwaitNested(r, d); }, 2},
  };
  struct Ending {
    const char* name;
    std::function<void(Watched*, RoutineHandle)> end;
  };
  const Ending endings[] = {
      {"owner destroyed", [](Watched* w, RoutineHandle) { engine::Destroy(w->gameObject()); }},
      {"routine stopped, then its owner destroyed",
       [](Watched* w, RoutineHandle h) {
         // The later destruction of the owner finds the routine already gone and must not destroy
         // its frame a second time.
         w->StopRoutine(h);
         engine::Destroy(w->gameObject());
       }},
      {"owner destroyed immediately",
       [](Watched* w, RoutineHandle) { engine::DestroyImmediate(w->gameObject()); }},
  };
  for (const Wait& wait : waits) {
    for (const Ending& ending : endings) {
      SCOPED_TRACE(std::string(wait.name) + ", " + ending.name);
      // Both variables come before the engine because the frames write to them, at the latest
      // during teardown.
      bool resumed = false;
      int destroyed = 0;
      Engine e;
      auto* w = GameObject::Create("watched")->AddComponent<Watched>();
      RoutineHandle h = w->StartRoutine(wait.make(w, &resumed, &destroyed));
      ending.end(w, h);
      // Checked before a Step, so the frames have to go at the moment of the ending, also where
      // the owner itself is freed later.
      EXPECT_EQ(destroyed, wait.frames);
      // Gives a forgotten wait the chance to show itself: one still registered would be resumed,
      // or its condition would read the owner after it was freed.
      e.Step(3);  // the owner's memory is freed at the end of the first of these frames
      EXPECT_FALSE(resumed);
      EXPECT_EQ(destroyed, wait.frames);
      EXPECT_EQ(Scheduler::LiveCount(), 0u);
    }
    SCOPED_TRACE(std::string(wait.name) + ", engine quits");
    bool resumed = false;
    int destroyed = 0;
    {
      // Nothing is stepped or stopped here; the engine's destructor alone has to end the suspended
      // routine.
      Engine e;
      auto* w = GameObject::Create("watched")->AddComponent<Watched>();
      w->StartRoutine(wait.make(w, &resumed, &destroyed));
    }
    EXPECT_FALSE(resumed);
    EXPECT_EQ(destroyed, wait.frames);
    EXPECT_EQ(Scheduler::LiveCount(), 0u);
  }
}

// Tearing the engine down from inside a routine: the running chain ends at its next wait rather
// than waiting in the scheduler for the next engine to resume it.
TEST(RoutineEndings, TeardownFromInsideARoutineEndsItAtItsNextWait) {
  struct Local {
    static Routine QuitThenWait(bool* resumed, int* destroyed) {
      FrameGuard g{destroyed};
      // The routine is running inside Start at this point, so its frame cannot be taken away yet.
      // The co_await that follows is where it gets destroyed.
      Scheduler::Shutdown();
      co_await engine::NextFrame{};
      *resumed = true;
    }
  };
  bool resumed = false;
  int destroyed = 0;
  {
    Engine e;
    Scheduler::Start(nullptr, Local::QuitThenWait(&resumed, &destroyed));
    // The routine is already gone when Start returns, before the engine's own destructor has run.
    EXPECT_EQ(destroyed, 1);
  }
  Engine next;
  // A wait left behind by the earlier shutdown would be resumed in these frames and set the flag.
  next.Step(2);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(Scheduler::LiveCount(), 0u);
}

}  // namespace
