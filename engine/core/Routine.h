// Frame-stepped routines: C++20 coroutines that belong to a component and wait on frames,
// fixed steps, seconds or conditions.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;
struct RoutineState;

/// Handle to a started routine; empty when the start was refused.
struct RoutineHandle {
  uint64_t id = 0;
  bool IsValid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// What a routine can wait on (co_await inside a Routine):
struct NextFrame {};      // resumes in the next frame's routine phase
struct EndOfFrame {};     // resumes after rendering of the current frame
struct NextFixedStep {};  // resumes after the fixed hooks of the next fixed step
struct WaitSeconds {      // scaled game time
  float seconds;
};
struct WaitSecondsRealtime {  // unscaled time
  float seconds;
};
struct WaitUntil {  // resumes in the first routine phase at which pred() is true
  std::function<bool()> pred;
};
struct WaitWhile {  // resumes in the first routine phase at which pred() is false
  std::function<bool()> pred;
};

/// The return type of a routine coroutine:
///   Routine Blink(int times) { for (...) { ...; co_await WaitSeconds{0.2f}; } }
/// A routine does nothing until it is started with Component::StartRoutine, or awaited from
/// another routine (co_await Blink(3)), which runs it nested: synchronously up to its first wait,
/// with the outer routine resuming when it ends. A routine object that is never started is
/// destroyed without running.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Detaches the coroutine frame (ownership passes to the scheduler).
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  bool IsEmpty() const { return !h_; }

 private:
  Handle h_{};
};

/// Engine-side control of routines. Engine::Tick calls the Run* phases; components call Start/Stop.
class Scheduler {
 public:
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAllOf(const Component* owner);
  static bool IsRunning(RoutineHandle handle);
  /// Number of live routines (started and not finished), for tests and debugging.
  static size_t LiveCount();

  static void RunFixedStep();   // routines and tasks waiting for the next fixed step
  static void RunFrame();       // main-thread queue, next-frame, seconds and condition waits
  static void RunEndOfFrame();  // end-of-frame waits
  /// Destroys every routine and pending wait without resuming anything (engine teardown).
  static void Shutdown();
};

}  // namespace engine
