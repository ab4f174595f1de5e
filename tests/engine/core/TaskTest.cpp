/*
 * Drives tasks, completion sources, cancellation and scene loading by stepping an engine by hand
 * and, in many checks, comparing the frame in which something happened. A task runs at once up to
 * its first incomplete await, and Step then advances the frames that let it continue. Helper
 * coroutines write what happened, stamped with the frame count, into a string or journal owned by
 * the test. The count begins again at 0 with a new Engine, so the table-driven tests build one per
 * case. The closing tests destroy an engine or the holder of a wait and check that nothing behind
 * it is resumed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::Engine;
using engine::OperationCanceledException;
using engine::Task;
using engine::TaskCompletionSource;
using engine::Time;
using Journal = std::vector<std::string>;

namespace {

// Stamps an entry with the current frame, so one comparison checks both the event and its timing:
// "after" logged in the first stepped frame reads "after@1".
std::string At(const std::string& what) { return what + "@" + std::to_string(Time::frameCount()); }

Task<int> Immediate(Journal& j, int v) {
  j.push_back(At("immediate"));
  co_return v;
}

// The journal is held by reference across the suspension, so it has to outlive the task.
Task<int> AfterNextFrame(Journal& j, int v) {
  j.push_back(At("before"));
  co_await engine::NextFrameAsync();
  j.push_back(At("after"));
  co_return v;
}

// How a wait ended, and in which frame.
Task<void> Outcome(Task<void> wait, std::string* out) {
  // The cancellation handler has to come first: OperationCanceledException is also a
  // std::exception, and the general handler would report it as a failure. The string is written
  // only when the wait ends, so an empty one means it is still pending.
  try {
    co_await std::move(wait);
    *out = At("done");
  } catch (const OperationCanceledException&) {
    *out = At("canceled");
  } catch (const std::exception& e) {
    *out = At(std::string("failed: ") + e.what());
  }
}

TEST(Task, RunsEagerlyUntilAnIncompleteAwait) {
  Journal j;
  Engine e;
  Task<int> done = Immediate(j, 7);
  EXPECT_TRUE(done.IsCompleted());
  EXPECT_EQ(done.Result(), 7);

  Task<int> waiting = AfterNextFrame(j, 3);
  // Both calls ran inside their own statements, before any frame was stepped; only the second
  // stopped, at its await.
  EXPECT_EQ(j, (Journal{"immediate@0", "before@0"}));
  EXPECT_FALSE(waiting.IsCompleted());
  // Reading an unfinished task throws instead of blocking. Blocking would hang here, since only
  // the Step below moves the frames on.
  EXPECT_THROW(waiting.Result(), std::logic_error);
  e.Step(1);
  EXPECT_EQ(j, (Journal{"immediate@0", "before@0", "after@1"}));
  ASSERT_TRUE(waiting.IsCompleted());
  EXPECT_EQ(waiting.Result(), 3);
}

TEST(Task, AwaitingGivesResultsAndPropagatesExceptions) {
  struct Local {
    static Task<int> Sum(Journal& j) {
      // Suspends until frame 1. The next await finds a finished task, so 3 + 4 is added up in that
      // same frame.
      int a = co_await AfterNextFrame(j, 3);
      int b = co_await Immediate(j, 4);
      co_return a + b;
    }
    static Task<int> Fails() {
      co_await engine::NextFrameAsync();
      throw std::runtime_error("no luck");
    }
    static Task<std::string> Catches() {
      try {
        // The exception thrown in Fails after its suspension comes out of this await, so an
        // ordinary try block catches it, one frame after it was entered.
        co_await Fails();
      } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
      }
      co_return "not caught";
    }
  };
  Journal j;
  Engine e;
  Task<int> sum = Local::Sum(j);
  Task<std::string> caught = Local::Catches();
  // Nobody awaits this one, so its exception stays in the task until Result rethrows it.
  Task<int> failing = Local::Fails();
  e.Step(1);
  ASSERT_TRUE(sum.IsCompleted());
  EXPECT_EQ(sum.Result(), 7);
  EXPECT_EQ(j, (Journal{"before@0", "after@1", "immediate@1"}))
      << "awaiting resumes in the frame the task ends";
  EXPECT_EQ(caught.Result(), "caught no luck");
  EXPECT_THROW(failing.Result(), std::runtime_error);
}

// The expected frames rest on a step of 20 ms: 100 ms takes 100 / 20 = 5 frames, and at half speed
// a frame counts for 10 ms, which gives 10. The real-time delay ignores the scale and stays at 5.
// A zero delay still costs one frame, while a condition that already holds ends in frame 0.
TEST(Task, DelaysCountMillisecondsOfTheirClock) {
  struct Case {
    const char* name;
    float timeScale;
    // A factory and not a task, because a task starts when it is created and so has to be created
    // after the case's engine and time scale are in place.
    std::function<Task<void>()> wait;
    const char* outcome;
  };
  const Case cases[] = {
      {"100 ms", 1, [] { return engine::Delay(100); }, "done@5"},
      {"100 ms at half speed", 0.5f, [] { return engine::Delay(100); }, "done@10"},
      {"100 ms real time at half speed", 0.5f, [] { return engine::DelayRealtime(100); }, "done@5"},
      {"0 ms waits a frame", 1, [] { return engine::Delay(0); }, "done@1"},
      {"1000 ms", 1, [] { return engine::Delay(1000); }, "done@50"},
      {"next frame", 1, [] { return engine::NextFrameAsync(); }, "done@1"},
      {"end of frame", 1, [] { return engine::EndOfFrameAsync(); }, "done@1"},
      {"until frame 3", 1,
       [] { return engine::WaitUntilAsync([] { return Time::frameCount() >= 3; }); }, "done@3"},
      {"until, already true", 1, [] { return engine::WaitUntilAsync([] { return true; }); },
       "done@0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Time::SetTimeScale(c.timeScale);
    std::string out;
    Outcome(c.wait(), &out).Forget();
    // The longest case ends in frame 50, so 60 frames cover the whole table.
    e.Step(60);
    EXPECT_EQ(out, c.outcome);
  }
}

Task<int> ValueAfter(int ms, int v) {
  co_await engine::Delay(ms);
  // Checked after the delay, so a negative value fails in the frame the wait ends and not at the
  // call. The text carries the value, which tells the failing tasks apart.
  if (v < 0) throw std::runtime_error("negative " + std::to_string(v));
  co_return v;
}

TEST(Task, WhenAllWaitsForEveryTaskAndKeepsTheirOrder) {
  Engine e;
  std::vector<Task<int>> values;
  // These end in frames 5, 1 and 3, so they complete in the order 2, 3, 1, while the result has to
  // follow the order of the vector.
  values.push_back(ValueAfter(100, 1));
  values.push_back(ValueAfter(20, 2));
  values.push_back(ValueAfter(60, 3));
  Task<std::vector<int>> all = engine::WhenAll(std::move(values));
  e.Step(4);
  EXPECT_FALSE(all.IsCompleted());
  e.Step(1);
  ASSERT_TRUE(all.IsCompleted());
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

  std::vector<Task<int>> failing;
  // Counting on from frame 5, the failures come in frames 6 and 7 and the success in frame 10. The
  // join is therefore still open at frame 9.
  failing.push_back(ValueAfter(20, -2));
  failing.push_back(ValueAfter(100, 1));
  failing.push_back(ValueAfter(40, -3));
  Task<std::vector<int>> failed = engine::WhenAll(std::move(failing));
  e.Step(4);
  EXPECT_FALSE(failed.IsCompleted()) << "a failure does not end the join before the others";
  e.Step(1);
  ASSERT_TRUE(failed.IsCompleted());
  // Caught by hand so that the message can be compared: of the two failures, only the -2 comes out
  // of the join.
  try {
    failed.Result();
    ADD_FAILURE() << "expected the first failure";
  } catch (const std::runtime_error& ex) {
    EXPECT_STREQ(ex.what(), "negative -2");
  }

  // Started in frame 10, the join ends with its longer delay, 80 / 20 = 4 frames later.
  std::vector<Task<void>> delays;
  delays.push_back(engine::Delay(40));
  delays.push_back(engine::Delay(80));
  std::string out;
  Outcome(engine::WhenAll(std::move(delays)), &out).Forget();
  e.Step(4);
  EXPECT_EQ(out, "done@14");
}

TEST(TaskCompletion, ContinuationsRunOnTheMainThreadInsideAFrame) {
  struct Resumed {
    // A default id equals that of no running thread, so the later comparison also fails if the
    // coroutine was never resumed.
    std::thread::id thread;
    std::string what;
  };
  struct Local {
    static Task<void> Await(Task<int> t, Resumed* r) {
      try {
        int v = co_await std::move(t);
        r->what = At("value " + std::to_string(v));
      } catch (const std::exception& e) {
        r->what = At(std::string("error ") + e.what());
      }
      r->thread = std::this_thread::get_id();
    }
  };
  struct Case {
    const char* name;
    bool fromWorker;
    std::function<void(TaskCompletionSource<int>&)> complete;
    const char* expected;
  };
  const Case cases[] = {
      {"result on the main thread resumes inside the call", false, [](auto& s) { s.SetResult(5); },
       "value 5@0"},
      {"result from a worker resumes in the next frame", true, [](auto& s) { s.SetResult(42); },
       "value 42@1"},
      {"exception from a worker", true,
       [](auto& s) { s.SetException(std::make_exception_ptr(std::runtime_error("far away"))); },
       "error far away@1"},
      {"cancellation from a worker", true, [](auto& s) { s.SetCanceled(); },
       "error the operation was canceled@1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    TaskCompletionSource<int> source;
    Resumed first, second;
    // Two tasks from one source: completing it once has to resume both awaiters with the same
    // outcome.
    Local::Await(source.GetTask(), &first).Forget();
    Local::Await(source.GetTask(), &second).Forget();
    if (c.fromWorker) {
      std::thread worker([&] { c.complete(source); });
      // After the join the source is certainly complete, and reading the results here cannot race
      // with the worker.
      worker.join();
      EXPECT_EQ(first.what, "") << "nothing resumes off the main thread or outside a frame";
      // This frame delivers what the worker completed, hence @1 in the worker cases against @0 for
      // the direct call.
      e.Step(1);
    } else {
      c.complete(source);
    }
    for (Resumed* r : {&first, &second}) {
      EXPECT_EQ(r->what, c.expected);
      EXPECT_EQ(r->thread, std::this_thread::get_id());
    }
    // A source completes once, whether with a result, an exception or a cancellation. After that
    // the Try form answers false and the plain form throws.
    EXPECT_FALSE(source.TrySetResult(1));
    EXPECT_THROW(source.SetResult(1), std::logic_error);
  }
}

TEST(TaskCompletion, AwaitingACompletedSourceDoesNotSuspend) {
  Engine e;
  TaskCompletionSource<> source;
  // Completed before the task is even requested, so the test needs no Step.
  source.SetResult();
  Task<void> t = source.GetTask();
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_NO_THROW(t.Result());

  TaskCompletionSource<std::string> canceled;
  canceled.SetCanceled();
  Task<std::string> c = canceled.GetTask();
  ASSERT_TRUE(c.IsCompleted());
  EXPECT_THROW(c.Result(), OperationCanceledException);
}

// Cancel is called between frames and the wait notices it in the following one: after 2 frames
// that gives canceled@3, before the first frame canceled@1. The 20 ms delay has already ended in
// frame 1, so a cancel after frame 2 no longer changes its outcome.
TEST(Cancellation, ACanceledWaitThrowsTheNextTimeItsPhaseRuns) {
  struct Case {
    const char* name;
    std::function<Task<void>(CancellationToken)> wait;
    int cancelAfterFrames;
    const char* outcome;
  };
  const Case cases[] = {
      {"delay", [](CancellationToken t) { return engine::Delay(1000, t); }, 2, "canceled@3"},
      {"real-time delay", [](CancellationToken t) { return engine::DelayRealtime(1000, t); }, 2,
       "canceled@3"},
      {"condition",
       [](CancellationToken t) { return engine::WaitUntilAsync([] { return false; }, t); }, 2,
       "canceled@3"},
      {"next frame", [](CancellationToken t) { return engine::NextFrameAsync(t); }, 0,
       "canceled@1"},
      {"end of frame", [](CancellationToken t) { return engine::EndOfFrameAsync(t); }, 0,
       "canceled@1"},
      {"not canceled in time", [](CancellationToken t) { return engine::Delay(20, t); }, 2,
       "done@1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    CancellationTokenSource cts;
    std::string out;
    Outcome(c.wait(cts.token()), &out).Forget();
    e.Step(c.cancelAfterFrames);
    cts.Cancel();
    EXPECT_TRUE(cts.token().IsCancellationRequested());
    e.Step(5);
    EXPECT_EQ(out, c.outcome);
  }
}

TEST(Cancellation, AnAlreadyCanceledTokenThrowsAtOnce) {
  Engine e;
  CancellationTokenSource cts;
  cts.Cancel();
  // The cancellation does not leave this call as an exception; it is stored in the returned task
  // and surfaces from Result.
  Task<void> t = engine::Delay(100, cts.token());
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_THROW(t.Result(), OperationCanceledException);
  // A default-constructed token, made without a source, reads as not canceled.
  EXPECT_FALSE(CancellationToken().IsCancellationRequested());
}

TEST(Task, EscapedExceptionsOfTasksNobodyAwaitsAreLogged) {
  struct Local {
    static Task<void> FailsLater() {
      co_await engine::Delay(20);
      throw std::runtime_error("lost in the void");
    }
    static Task<void> CanceledLater() {
      co_await engine::Delay(20);
      throw OperationCanceledException();
    }
  };
  struct Case {
    const char* name;
    std::function<void()> run;
    // Log lines expected: one for an escaped failure, none for a cancellation. Dropping the handle
    // of the running coroutine neither stops it nor hides its failure.
    size_t lines;
  };
  const Case cases[] = {
      {"forgotten", [] { Local::FailsLater().Forget(); }, 1},
      {"dropped while running", [] { Task<void> t = Local::FailsLater(); }, 1},
      {"forgotten and canceled", [] { Local::CanceledLater().Forget(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    engine::Log::StartCapture();
    c.run();
    e.Step(3);
    auto lines = engine::Log::StopCapture();
    ASSERT_EQ(lines.size(), c.lines);
    if (c.lines) {
      // Searching backwards from position 0 can match only at the start, so this tests the prefix.
      EXPECT_EQ(lines[0].rfind("error: ", 0), 0u) << lines[0];
      EXPECT_NE(lines[0].find("lost in the void"), std::string::npos) << lines[0];
    }
  }

  Engine e;
  engine::Log::StartCapture();
  {
    // The inner scope destroys the task before the capture stops, so a line logged on its
    // destruction would be noticed too.
    Task<void> observed = Local::FailsLater();
    e.Step(2);
    EXPECT_THROW(observed.Result(), std::runtime_error);
  }
  EXPECT_TRUE(engine::Log::StopCapture().empty())
      << "an exception someone read is not logged again";
}

TEST(Task, TeardownDestroysWaitingTasksWithoutResumingThem) {
  struct Guard {
    int* destroyed;
    // Counts destroyed coroutine frames: Guarded runs up to its await when called, so the guard
    // already lives in the frame when the engine goes.
    ~Guard() { ++*destroyed; }
  };
  struct Local {
    static Task<void> Guarded(Task<void> wait, int* destroyed, bool* resumed) {
      Guard g{destroyed};
      co_await std::move(wait);
      *resumed = true;
    }
  };
  int destroyed = 0;
  bool resumed = false;
  // Declared outside the engine's scope, like the counters, so that it can still be completed once
  // the engine is gone.
  TaskCompletionSource<> never;
  {
    Engine e;
    Local::Guarded(engine::Delay(1000), &destroyed, &resumed).Forget();
    Local::Guarded(never.GetTask(), &destroyed, &resumed).Forget();
    Local::Guarded(engine::EndOfFrameAsync(), &destroyed, &resumed).Forget();
  }
  EXPECT_EQ(destroyed, 3);
  never.SetResult();  // nobody is waiting any more
  EXPECT_FALSE(resumed);
}

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Knows a single scene. False reports an unknown name, and the load then completes with false
    // as well.
    engine::SceneManager::SetBuilder([](const std::string& name) {
      if (name != "Town") return false;
      engine::GameObject::Create(name + " square");
      return true;
    });
  }
  // Runs while the engine still exists, since fixture members are destroyed only after TearDown.
  void TearDown() override { engine::SceneManager::SetBuilder({}); }
  Engine e;
};

TEST_F(SceneLoadTest, LoadsAfterAFrameAndTasksSurviveTheLoad) {
  // The load destroys this object; a raw pointer would dangle, while the Ref reads as null
  // afterwards.
  engine::Ref<engine::GameObject> old = engine::GameObject::Create("old");
  std::string delay;
  Outcome(engine::Delay(100), &delay).Forget();
  // The string dies at the end of this statement but the scene is built in the next Step, so the
  // test holds only if the load keeps the name itself.
  Task<bool> load = engine::LoadSceneAsync(std::string("Town"));  // a temporary name on purpose
  EXPECT_FALSE(load.IsCompleted());
  EXPECT_EQ(engine::World::Find("Town square"), nullptr);
  e.Step(1);
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_TRUE(load.Result());
  EXPECT_NE(engine::World::Find("Town square"), nullptr);
  EXPECT_EQ(engine::SceneManager::ActiveScene().name, "Town");
  EXPECT_TRUE(old.IsNull());
  // The delay began in frame 0 and the load took one frame, so four more reach frame 5, just as
  // without a load.
  e.Step(4);
  EXPECT_EQ(delay, "done@5");
}

TEST_F(SceneLoadTest, AnUnknownSceneCompletesWithFalse) {
  engine::Log::StartCapture();
  Task<bool> load = engine::LoadSceneAsync("Nowhere");
  e.Step(1);
  auto lines = engine::Log::StopCapture();
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_FALSE(load.Result());
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace

namespace {

// A component that waits on its own state, the way game code does: the condition captures it.
struct Watcher : engine::Component {
  // Stays false throughout, so a wait on it can end only through its holder.
  bool ready = false;
  Task<void> held;
};

// Holds a task in a routine frame until it completes, then records that it was resumed.
engine::Routine HoldUntilDone(Task<void> task, bool* resumed) {
  // The condition refers to the parameter, which lives in this coroutine's frame, so it must not
  // run once the routine is destroyed.
  co_await engine::WaitUntil{[&task] { return task.IsCompleted(); }};
  *resumed = true;
}

// However the holder of an unfinished wait goes (its owner destroyed, the routine holding it
// stopped, the engine quitting), the wait ends with it: its condition never runs again (it
// would read freed memory) and nothing is resumed.
TEST(TaskEndings, AWaitEndsWithWhateverHoldsIt) {
  // Shared by the cases through a reference and left incomplete until the last statement, so no
  // wait on it ends by completion.
  TaskCompletionSource<> never;
  struct Wait {
    const char* name;
    std::function<Task<void>(Watcher*)> make;
  };
  const Wait waits[] = {
      {"delay", [](Watcher*) { return engine::Delay(1000); }},
      {"delay realtime", [](Watcher*) { return engine::DelayRealtime(1000); }},
      {"next frame", [](Watcher*) { return engine::NextFrameAsync(); }},
      {"end of frame", [](Watcher*) { return engine::EndOfFrameAsync(); }},
      {"condition on the owner",
       [](Watcher* w) { return engine::WaitUntilAsync([w] { return w->ready; }); }},
      {"completion source", [&never](Watcher*) { return never.GetTask(); }},
  };
  struct Holder {
    const char* name;
    // Takes over ownership of the wait. Only the routine holders use the flag; for the member
    // holders the LiveCount check is the one that tells.
    std::function<void(Watcher*, Task<void>, bool*)> hold;
    std::function<void(Engine&, Watcher*)> end;
  };
  const Holder holders[] = {
      {"member of a destroyed component",
       [](Watcher* w, Task<void> t, bool*) { w->held = std::move(t); },
       [](Engine&, Watcher* w) { engine::Destroy(w->gameObject()); }},
      {"local of a routine stopped with its destroyed owner",
       [](Watcher* w, Task<void> t, bool* resumed) {
         w->StartRoutine(HoldUntilDone(std::move(t), resumed));
       },
       [](Engine&, Watcher* w) { engine::Destroy(w->gameObject()); }},
      {"local of a stopped routine",
       [](Watcher* w, Task<void> t, bool* resumed) {
         w->StartRoutine(HoldUntilDone(std::move(t), resumed));
       },
       [](Engine&, Watcher* w) {
         // Stops the routine while its owner still exists, so the wait has to end with the
         // routine's frame and not with the component.
         w->StopAllRoutines();
         engine::Destroy(w->gameObject());
       }},
      {"dropped by its owner before it goes",
       [](Watcher* w, Task<void> t, bool*) { w->held = std::move(t); },
       [](Engine&, Watcher* w) {
         // Assigning an empty task lets go of the wait ahead of its owner.
         w->held = {};
         engine::Destroy(w->gameObject());
       }},
  };
  for (const Wait& wait : waits) {
    for (const Holder& holder : holders) {
      SCOPED_TRACE(std::string(wait.name) + ", " + holder.name);
      // Declared before the engine so that it outlives any routine holding its address.
      bool resumed = false;
      Engine e;
      auto* w = engine::GameObject::Create("watcher")->AddComponent<Watcher>();
      holder.hold(w, wait.make(w), &resumed);
      holder.end(e, w);
      e.Step(3);  // the component's memory is freed at the end of the first of these frames
      EXPECT_FALSE(resumed);
      // A wait left behind would show here: a 1000 ms delay needs 50 frames and would still be
      // counted after 3.
      EXPECT_EQ(engine::Scheduler::LiveCount(), 0u);
    }
  }
  // The engine quitting while the component still holds its wait.
  for (const Wait& wait : waits) {
    SCOPED_TRACE(std::string(wait.name) + ", engine quits");
    bool resumed = false;
    {
      // No frame is stepped, so leaving this scope destroys the engine with the wait still
      // pending.
      Engine e;
      auto* w = engine::GameObject::Create("watcher")->AddComponent<Watcher>();
      w->StartRoutine(HoldUntilDone(wait.make(w), &resumed));
    }
    EXPECT_FALSE(resumed);
  }
  never.SetResult();  // nobody waits on it any more
}

}  // namespace
