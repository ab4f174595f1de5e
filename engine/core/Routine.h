// Frame-stepped routines: C++20 coroutines that belong to a component and wait on frames,
// fixed steps, seconds or conditions.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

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

namespace detail {

/// A wait as the scheduler keeps it; shared by routines and tasks.
enum class WaitKind : uint8_t {
  NextFrame,
  EndOfFrame,
  NextFixedStep,
  Seconds,
  SecondsRealtime,
  Until,
  While
};
struct WaitSpec {
  WaitSpec() = default;
  WaitSpec(WaitKind k, double s = 0, std::function<bool()> p = {})  // NOLINT: built from braces
      : kind(k), seconds(s), pred(std::move(p)) {}
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  std::function<bool()> pred;  // Until and While
};
enum class WaitOutcome : uint8_t { Ready, Canceled, Failed };

/// Whoever is suspended on a scheduler wait (a routine chain, a task awaiter). It must outlive
/// its wait or remove it first (Scheduler::RemoveWait).
class WaitTarget {
 public:
  /// Polled each time the wait's phase runs; a canceled wait ends with WaitOutcome::Canceled.
  virtual bool IsCanceled() const { return false; }
  /// Called once when the wait ends; `error` is what the condition threw (WaitOutcome::Failed).
  virtual void OnWaitOver(WaitOutcome outcome, std::exception_ptr error) = 0;

 protected:
  ~WaitTarget() = default;
};

/// True when a condition wait already holds at the await (so there is nothing to wait for).
/// Time and frame waits are never over at once. Whatever the condition throws propagates.
bool WaitSatisfiedNow(const WaitSpec& waitFor);

}  // namespace detail

/// The return type of a routine coroutine:
///   Routine Blink(int times) { for (...) { ...; co_await WaitSeconds{0.2f}; } }
/// A routine does nothing until it is started with Component::StartRoutine, or awaited from
/// another routine (co_await Blink(3)), which runs it nested: synchronously up to its first wait,
/// with the outer routine resuming when it ends. A routine object that is never started is
/// destroyed without running. An exception escaping a nested routine is rethrown at the
/// co_await in the outer one; one escaping the outermost routine is logged and ends the chain.
/// Write routines as functions or captureless lambdas with parameters: a lambda's captures live in
/// the lambda object, which is usually gone by the time the routine resumes.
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

namespace detail {

// Awaiters behind `co_await` in a routine; engine-internal, defined in Routine.cpp.
struct RoutineWaitAwaiter {
  Routine::promise_type* promise;
  WaitSpec waitFor;
  bool await_ready();
  void await_suspend(Routine::Handle h);
  void await_resume();
};

struct RoutineNestedAwaiter {
  Routine inner;              // owned until started
  Routine::Handle running{};  // the started inner frame, owned by the chain
  bool await_ready() const noexcept { return inner.IsEmpty(); }
  void await_suspend(Routine::Handle outer);
  void await_resume();
};

struct RoutineFinalAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace detail

struct Routine::promise_type {
  RoutineState* state = nullptr;  // the chain this frame runs in, set when it is started
  Handle parent{};                // the routine awaiting this one, when nested
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  detail::RoutineFinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  detail::RoutineWaitAwaiter await_transform(NextFrame) {
    return {this, {detail::WaitKind::NextFrame}};
  }
  detail::RoutineWaitAwaiter await_transform(EndOfFrame) {
    return {this, {detail::WaitKind::EndOfFrame}};
  }
  detail::RoutineWaitAwaiter await_transform(NextFixedStep) {
    return {this, {detail::WaitKind::NextFixedStep}};
  }
  detail::RoutineWaitAwaiter await_transform(WaitSeconds w) {
    return {this, {detail::WaitKind::Seconds, w.seconds}};
  }
  detail::RoutineWaitAwaiter await_transform(WaitSecondsRealtime w) {
    return {this, {detail::WaitKind::SecondsRealtime, w.seconds}};
  }
  detail::RoutineWaitAwaiter await_transform(WaitUntil w) {
    return {this, {detail::WaitKind::Until, 0, std::move(w.pred)}};
  }
  detail::RoutineWaitAwaiter await_transform(WaitWhile w) {
    return {this, {detail::WaitKind::While, 0, std::move(w.pred)}};
  }
  detail::RoutineNestedAwaiter await_transform(Routine&& r) { return {std::move(r)}; }
};

/// Engine-side control of routines and of the waits tasks use. Engine::Tick calls the Run*
/// phases; components call Start/Stop. Everything here is main-thread only.
///
/// When waits end: NextFrame in the RunFrame of a later frame than the one it was registered in;
/// seconds in the first RunFrame of a later frame at which the clock has reached the deadline;
/// conditions in every RunFrame after the await (and not at all when they already hold at it);
/// NextFixedStep in the RunFixedStep of the next fixed step (from inside a fixed step, the one
/// after it); EndOfFrame in the next RunEndOfFrame. A wait registered while its phase runs always
/// waits for the phase's next run; within a phase, waits end in the order they were registered.
class Scheduler {
 public:
  /// Runs the routine up to its first wait and keeps it until it ends or is stopped. `owner`
  /// may be null (nobody's routine: only Stop and Shutdown end it). Refused when the owner is
  /// already destroyed.
  static RoutineHandle Start(Component* owner, Routine routine);
  /// Stops one chain with every nested routine it awaits; its frames are destroyed without
  /// resuming. A chain that is running right now (it stopped itself, or it started the caller)
  /// goes on to its next wait and is destroyed there.
  static void Stop(RoutineHandle handle);
  static void StopAllOf(const Component* owner);
  static bool IsRunning(RoutineHandle handle);
  /// Number of live routines (started and not finished), for tests and debugging.
  static size_t LiveCount();

  static void RunFixedStep();  // routines and tasks waiting for the next fixed step
  static void RunFrame();  // main-thread queue, next-frame, seconds and condition waits, streams
  static void RunEndOfFrame();  // end-of-frame waits
  /// Destroys every routine and pending wait without resuming anything (engine teardown).
  static void Shutdown();

  /// Engine-internal, for task awaitables: registers a wait that reports to `target`.
  static uint64_t AddWait(detail::WaitSpec waitFor, detail::WaitTarget* target);
  /// Forgets a wait that has not ended (unknown ids are ignored).
  static void RemoveWait(uint64_t id);
};

}  // namespace engine
