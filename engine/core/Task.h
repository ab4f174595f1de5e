// Awaitable tasks for the publisher layer: eager coroutines with results, completion sources,
// frame and time waits, cancellation and joins, always resumed on the main thread.
#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

/// Thrown at the await of a canceled wait, and by awaiting (or reading) a canceled task.
class OperationCanceledException : public std::exception {
 public:
  const char* what() const noexcept override { return "the operation was canceled"; }
};

/// Read side of a CancellationTokenSource, passed by value to the waits that honour it. A
/// default token is never canceled. Cancellation may be requested from any thread; a wait
/// notices it the next time its phase runs and ends by throwing OperationCanceledException.
class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const { return flag_ && flag_->load(std::memory_order_acquire); }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> flag)
      : flag_(std::move(flag)) {}
  std::shared_ptr<const std::atomic<bool>> flag_;
};

/// Owner of a cancellation request. Copies share the same request; tokens stay valid after the
/// source is gone.
class CancellationTokenSource {
 public:
  CancellationTokenSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
  void Cancel() { flag_->store(true, std::memory_order_release); }
  bool IsCancellationRequested() const { return flag_->load(std::memory_order_acquire); }
  CancellationToken token() const { return CancellationToken(flag_); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

template <class T = void>
class Task;

namespace detail {

// Frames nobody owns any more (their Task was dropped or forgotten) are kept in a registry so
// that engine teardown can destroy those still waiting.
void DetachTask(std::coroutine_handle<> h);
/// Destroys a detached frame that just finished, logging what escaped it.
void FinishDetachedTask(std::coroutine_handle<> h, std::exception_ptr error);
/// Logs an exception no awaiter will ever see (cancellation is not an error and is not logged).
void ReportUnobservedTaskError(const std::exception_ptr& error);
/// Destroys every detached frame without resuming it; true when there were any.
bool DestroyDetachedTasks();
[[noreturn]] void ThrowTaskMisuse(const char* what);

struct TaskPromiseBase {
  std::coroutine_handle<> continuation;  // the frame awaiting this task
  std::exception_ptr error;
  bool detached = false;
  bool observed = false;         // the outcome was awaited or read
  bool endsWhenDropped = false;  // a bare wait: dropped unfinished, it is destroyed, not detached

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      TaskPromiseBase& p = h.promise();
      if (p.continuation) return p.continuation;
      if (p.detached) FinishDetachedTask(h, p.error);
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  std::suspend_never initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  void return_value(T v) { value.emplace(std::move(v)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

/// What Task<T> and Task<void> share: ownership of the frame and its fate when dropped.
template <class T>
class TaskBase {
 public:
  using promise_type = TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  TaskBase() = default;
  explicit TaskBase(Handle h) : h_(h) {}
  TaskBase(TaskBase&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  TaskBase& operator=(TaskBase&& o) noexcept {
    if (this != &o) {
      Drop();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  TaskBase(const TaskBase&) = delete;
  TaskBase& operator=(const TaskBase&) = delete;
  ~TaskBase() { Drop(); }

  /// True once the task has finished: with a result, an exception or a cancellation.
  bool IsCompleted() const { return h_ && h_.done(); }
  /// Lets the task run on with nobody awaiting it. An exception that escapes it is logged with
  /// Log::Error rather than lost (a cancellation is not). The task object is empty afterwards.
  /// The engine's bare waits (Delay, NextFrameAsync, WaitUntilAsync, a completion source's
  /// task, ...) have nothing left to do for nobody, so they end here instead.
  void Forget() { Drop(); }

 protected:
  // The promise of a finished task, marked as observed; rethrows what the task threw.
  promise_type& Finished() {
    if (!h_) ThrowTaskMisuse("the task is empty (moved from, forgotten or never set)");
    if (!h_.done()) ThrowTaskMisuse("the task has not completed yet");
    promise_type& p = h_.promise();
    p.observed = true;
    if (p.error) std::rethrow_exception(p.error);
    return p;
  }

  // Dropping a running task does not stop it: it goes on detached, as Forget says. A bare wait
  // is destroyed instead: whatever its condition reads may die with whoever dropped it.
  void Drop() {
    if (!h_) return;
    Handle h = std::exchange(h_, {});
    if (h.done()) {
      if (h.promise().error && !h.promise().observed) ReportUnobservedTaskError(h.promise().error);
      h.destroy();
    } else if (h.promise().endsWhenDropped) {
      h.destroy();
    } else {
      h.promise().detached = true;
      DetachTask(h);
    }
  }

  // Marks the engine's own waits (see endsWhenDropped).
  friend void EndWhenDropped(TaskBase& t) {
    if (t.h_ && !t.h_.done()) t.h_.promise().endsWhenDropped = true;
  }

  template <class>
  friend struct TaskAwaiterBase;
  Handle h_{};
};

// Awaiting moves the task into the awaiter, so the awaiting frame owns what it waits for.
template <class TaskT>
struct TaskAwaiterBase {
  TaskT task;
  bool await_ready() const noexcept { return !task.h_ || task.h_.done(); }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept {
    task.h_.promise().continuation = awaiting;
  }
  // The awaiting frame is being destroyed while it waits (teardown): the task goes on alone, or
  // ends with it when it is a bare wait.
  ~TaskAwaiterBase() {
    if (task.h_ && !task.h_.done()) task.h_.promise().continuation = {};
  }
};

}  // namespace detail

/// An eager coroutine with a result:
///   Task<int> CountAsync() { co_await Delay(100); co_return 3; }
/// It runs synchronously inside the call until its first await that is not complete yet; what
/// comes after runs when that await ends, on the main thread. Awaiting it from another task
/// (co_await CountAsync(), or co_await std::move(task)) gives its result or rethrows its
/// exception. A task belongs to no object: it survives scene loads and stops only at engine
/// teardown (Scheduler::Shutdown), which destroys waiting frames without resuming them.
/// Dropping a running task lets it go on detached, like Forget (a bare wait ends instead).
/// As with routines, take state as parameters, not as lambda captures.
template <class T>
class [[nodiscard]] Task : public detail::TaskBase<T> {
  using Base = detail::TaskBase<T>;

 public:
  using Base::Base;

  /// The result of a completed task; rethrows its exception. Misuse (not completed, empty)
  /// throws std::logic_error.
  T& Result() { return *this->Finished().value; }

  struct Awaiter;
  Awaiter operator co_await() && noexcept;
};

template <>
class [[nodiscard]] Task<void> : public detail::TaskBase<void> {
  using Base = detail::TaskBase<void>;

 public:
  using Base::Base;

  /// Rethrows the exception of a completed task; std::logic_error when it has not completed.
  void Result() { this->Finished(); }

  struct Awaiter;
  Awaiter operator co_await() && noexcept;
};

template <class T>
struct Task<T>::Awaiter : detail::TaskAwaiterBase<Task<T>> {
  T await_resume() { return std::move(*this->task.Finished().value); }
};

template <class T>
typename Task<T>::Awaiter Task<T>::operator co_await() && noexcept {
  return Awaiter{{std::move(*this)}};
}

struct Task<void>::Awaiter : detail::TaskAwaiterBase<Task<void>> {
  void await_resume() { this->task.Finished(); }
};

inline Task<void>::Awaiter Task<void>::operator co_await() && noexcept {
  return Awaiter{{std::move(*this)}};
}

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> detail::TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

namespace detail {

struct Unit {};

/// The shared state of a completion source. Completion is thread safe; continuations run on the
/// main thread: inline when completed there, otherwise through the main-thread queue.
class CompletionState : public std::enable_shared_from_this<CompletionState> {
 public:
  struct Waiter {
    std::coroutine_handle<> handle;
  };
  virtual ~CompletionState() = default;
  bool IsCompleted();
  /// Registers a suspended awaiter; false when the state completed meanwhile (resume at once).
  bool AddWaiter(Waiter* w);
  void RemoveWaiter(Waiter* w);
  bool TrySetException(std::exception_ptr e);

 protected:
  // Call after setting completed_ (under the lock) and releasing the lock.
  void Dispatch();
  std::exception_ptr ErrorLocked() const { return error_; }

  std::mutex mutex_;
  bool completed_ = false;

 private:
  void Deliver();
  std::exception_ptr error_;
  std::vector<Waiter*> waiters_;
};

template <class T>
class ValueState final : public CompletionState {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, Unit, T>;
  bool TrySetValue(Value v) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (completed_) return false;
      value_.emplace(std::move(v));
      completed_ = true;
    }
    Dispatch();
    return true;
  }
  // Every awaiter gets its own copy of the result.
  Value Get() {
    std::exception_ptr e;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      e = ErrorLocked();
      if (!e) return *value_;
    }
    std::rethrow_exception(e);
  }

 private:
  std::optional<Value> value_;
};

template <class T>
struct CompletionAwaiter {
  explicit CompletionAwaiter(std::shared_ptr<ValueState<T>> s) : state(std::move(s)) {}
  CompletionAwaiter(const CompletionAwaiter&) = delete;
  CompletionAwaiter& operator=(const CompletionAwaiter&) = delete;
  ~CompletionAwaiter() { state->RemoveWaiter(&waiter); }

  bool await_ready() { return state->IsCompleted(); }
  bool await_suspend(std::coroutine_handle<> h) {
    waiter.handle = h;
    return state->AddWaiter(&waiter);
  }
  auto await_resume() {
    if constexpr (std::is_void_v<T>) {
      state->Get();
    } else {
      return state->Get();
    }
  }

  std::shared_ptr<ValueState<T>> state;
  CompletionState::Waiter waiter{};
};

template <class T>
Task<T> AwaitCompletion(std::shared_ptr<ValueState<T>> state) {
  co_return co_await CompletionAwaiter<T>(std::move(state));
}
Task<void> AwaitCompletion(std::shared_ptr<ValueState<void>> state);

}  // namespace detail

/// The producer side of a task that something else completes: a window closing, a network
/// answer, an ad finishing. Complete it once, from any thread; later attempts are refused
/// (Try...) or throw std::logic_error (Set...). Copies share the same completion.
template <class T = void>
class TaskCompletionSource {
  using State = detail::ValueState<T>;
  using Value = typename State::Value;

 public:
  TaskCompletionSource() : state_(std::make_shared<State>()) {}

  /// A task that completes with this source. Each call gives a new task, so any number of
  /// awaiters may wait on one source.
  Task<T> GetTask() const {
    Task<T> task = detail::AwaitCompletion(state_);
    EndWhenDropped(task);
    return task;
  }
  bool IsCompleted() const { return state_->IsCompleted(); }

  bool TrySetResult(Value v) requires(!std::is_void_v<T>) {
    return state_->TrySetValue(std::move(v));
  }
  void SetResult(Value v) requires(!std::is_void_v<T>) {
    if (!TrySetResult(std::move(v)))
      detail::ThrowTaskMisuse("the completion source is already completed");
  }
  bool TrySetResult() requires std::is_void_v<T> { return state_->TrySetValue({}); }
  void SetResult() requires std::is_void_v<T> {
    if (!TrySetResult()) detail::ThrowTaskMisuse("the completion source is already completed");
  }
  bool TrySetException(std::exception_ptr e) { return state_->TrySetException(std::move(e)); }
  void SetException(std::exception_ptr e) {
    if (!TrySetException(std::move(e)))
      detail::ThrowTaskMisuse("the completion source is already completed");
  }
  bool TrySetCanceled() {
    return TrySetException(std::make_exception_ptr(OperationCanceledException()));
  }
  void SetCanceled() {
    if (!TrySetCanceled()) detail::ThrowTaskMisuse("the completion source is already completed");
  }

 private:
  std::shared_ptr<State> state_;
};

// Waits for tasks. Each ends in the same phase as the routine wait of the same name (see
// Scheduler); an already canceled token throws at once, a token canceled while waiting throws
// the next time the wait's phase runs.

/// Milliseconds of scaled game time (Time::time); completes in a later frame even for 0.
Task<void> Delay(int milliseconds, CancellationToken token = {});
/// Milliseconds of unscaled time (Time::unscaledTime).
Task<void> DelayRealtime(int milliseconds, CancellationToken token = {});
Task<void> NextFrameAsync(CancellationToken token = {});
Task<void> EndOfFrameAsync(CancellationToken token = {});
/// Completes at once when pred() already holds, otherwise in the first frame at which it does.
/// An exception from pred fails the task.
Task<void> WaitUntilAsync(std::function<bool()> pred, CancellationToken token = {});

/// Completes when every task has completed, with their results in order. When some failed, it
/// fails with the exception of the first of them in order, after all have completed.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<T> results;
  results.reserve(tasks.size());
  std::exception_ptr first;
  for (auto& t : tasks) {
    try {
      results.push_back(co_await std::move(t));
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
  co_return results;
}
Task<void> WhenAll(std::vector<Task<void>> tasks);

}  // namespace engine
