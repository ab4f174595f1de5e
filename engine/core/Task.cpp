/*
 * Connects tasks to the frame scheduler and to completion sources. The delay and frame functions
 * wrap a WaitSpec in a small coroutine that suspends on SchedulerWait until the scheduler reports
 * back through OnWaitOver. A completion source instead keeps a locked list of waiters and resumes
 * them on the main thread. Frames of dropped tasks are held in one set until they finish or are
 * torn down.
 */
#include "engine/core/Task.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace detail {
namespace {

// Addresses of the coroutine frames that no task object owns any more. A frame leaves the set
// before it is destroyed, so none is destroyed twice.
std::unordered_set<void*>& Detached() {
  static std::unordered_set<void*> frames;
  return frames;
}

bool IsCancellation(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

// A wait on the scheduler, awaited inside the task functions below.
class SchedulerWait final : public WaitTarget {
 public:
  SchedulerWait(WaitSpec waitFor, CancellationToken token)
      : spec_(std::move(waitFor)), token_(std::move(token)) {}
  SchedulerWait(const SchedulerWait&) = delete;
  SchedulerWait& operator=(const SchedulerWait&) = delete;
  // A nonzero id_ means the frame is being destroyed while still suspended; the scheduler would
  // otherwise keep a pointer to this dead target.
  ~SchedulerWait() {
    if (id_) Scheduler::RemoveWait(id_);
  }

  // Cancellation is tested before the condition, so a canceled token throws in await_resume even
  // when the condition already holds.
  bool await_ready() {
    if (token_.IsCancellationRequested()) {
      outcome_ = WaitOutcome::Canceled;
      return true;
    }
    return WaitSatisfiedNow(spec_);
  }
  void await_suspend(std::coroutine_handle<> h) {
    handle_ = h;
    id_ = Scheduler::AddWait(std::move(spec_), this);
  }
  void await_resume() {
    if (outcome_ == WaitOutcome::Canceled) throw OperationCanceledException();
    if (error_) std::rethrow_exception(error_);
  }

  bool IsCanceled() const override { return token_.IsCancellationRequested(); }
  void OnWaitOver(WaitOutcome outcome, std::exception_ptr error) override {
    // Cleared before the resume because the wait is already over. The resumed coroutine destroys
    // this awaiter as it leaves the co_await, so no member may be touched after resume().
    id_ = 0;
    outcome_ = outcome;
    error_ = std::move(error);
    handle_.resume();
  }

 private:
  WaitSpec spec_;
  CancellationToken token_;
  std::coroutine_handle<> handle_;
  uint64_t id_ = 0;
  WaitOutcome outcome_ = WaitOutcome::Ready;
  std::exception_ptr error_;
};

Task<void> AwaitWait(WaitSpec waitFor, CancellationToken token) {
  co_await SchedulerWait(std::move(waitFor), std::move(token));
}

// Nobody can see a bare wait end once its task is dropped, and its condition may capture what
// went with the holder: it ends with the task rather than running on detached.
Task<void> Wait(WaitSpec waitFor, CancellationToken token) {
  Task<void> task = AwaitWait(std::move(waitFor), std::move(token));
  EndWhenDropped(task);
  return task;
}

}  // namespace

void DetachTask(std::coroutine_handle<> h) { Detached().insert(h.address()); }

// The error is taken by value, so it outlives the frame destroyed here and can still be reported.
void FinishDetachedTask(std::coroutine_handle<> h, std::exception_ptr error) {
  Detached().erase(h.address());
  h.destroy();
  if (error) ReportUnobservedTaskError(error);
}

void ReportUnobservedTaskError(const std::exception_ptr& error) {
  if (IsCancellation(error)) return;
  Log::Error("Task failed and nobody awaited it: " + Log::Describe(error));
}

bool DestroyDetachedTasks() {
  auto& frames = Detached();
  bool any = false;
  // Destroying a frame destroys the tasks it was awaiting, which detach themselves here.
  while (!frames.empty()) {
    // Takes begin() afresh each round, since destroying a frame can insert others and invalidate
    // iterators.
    void* address = *frames.begin();
    frames.erase(frames.begin());
    std::coroutine_handle<>::from_address(address).destroy();
    any = true;
  }
  return any;
}

void ThrowTaskMisuse(const char* what) {
  throw std::logic_error(std::string("Task misuse: ") + what);
}

bool CompletionState::IsCompleted() {
  std::lock_guard<std::mutex> lock(mutex_);
  return completed_;
}

// False means already completed: the waiter was not stored and Deliver won't resume it. Checking
// and storing under one lock leaves no gap in which a completion could miss the waiter.
bool CompletionState::AddWaiter(Waiter* w) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (completed_) return false;
  waiters_.push_back(w);
  return true;
}

void CompletionState::RemoveWaiter(Waiter* w) {
  std::lock_guard<std::mutex> lock(mutex_);
  waiters_.erase(std::remove(waiters_.begin(), waiters_.end(), w), waiters_.end());
}

// The first completion wins; later calls return false and leave the stored error alone.
bool CompletionState::TrySetException(std::exception_ptr e) {
  if (!e)
    e = std::make_exception_ptr(
        std::logic_error("a completion source was failed without an exception"));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (completed_) return false;
    error_ = std::move(e);
    completed_ = true;
  }
  // Runs after the lock is released, because Deliver takes the same non-recursive mutex.
  Dispatch();
  return true;
}

// On the main thread the waiters resume inside this call. From other threads delivery is queued,
// and the captured shared pointer keeps the state alive until then.
void CompletionState::Dispatch() {
  if (MainThread::IsMainThread()) {
    Deliver();
    return;
  }
  MainThread::Post([self = shared_from_this()] { self->Deliver(); });
}

// One waiter at a time, each taken out under the lock: a resumed awaiter may destroy others
// (they then leave the list themselves) or the source (this state is kept alive meanwhile).
void CompletionState::Deliver() {
  std::shared_ptr<CompletionState> keep = shared_from_this();
  for (;;) {
    Waiter* w = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (waiters_.empty()) return;
      w = waiters_.front();
      waiters_.erase(waiters_.begin());
    }
    // Resumed without the lock, so the awaiter may call back into this state.
    w->handle.resume();
  }
}

Task<void> AwaitCompletion(std::shared_ptr<ValueState<void>> state) {
  co_await CompletionAwaiter<void>(std::move(state));
}

}  // namespace detail

// Dividing by 1000.0 keeps fractions: 250 ms becomes 0.25 s, where integer division would give 0.
Task<void> Delay(int milliseconds, CancellationToken token) {
  return detail::Wait({detail::WaitKind::Seconds, milliseconds / 1000.0}, std::move(token));
}

Task<void> DelayRealtime(int milliseconds, CancellationToken token) {
  return detail::Wait({detail::WaitKind::SecondsRealtime, milliseconds / 1000.0}, std::move(token));
}

Task<void> NextFrameAsync(CancellationToken token) {
  return detail::Wait({detail::WaitKind::NextFrame}, std::move(token));
}

Task<void> EndOfFrameAsync(CancellationToken token) {
  return detail::Wait({detail::WaitKind::EndOfFrame}, std::move(token));
}

Task<void> WaitUntilAsync(std::function<bool()> pred, CancellationToken token) {
  return detail::Wait({detail::WaitKind::Until, 0, std::move(pred)}, std::move(token));
}

// Awaits the tasks in vector order and carries on past a failure, so each one has ended before
// this completes. The error rethrown is the first by position, not by time: if tasks 1 and 2 both
// fail, task 1's is thrown even if task 2 failed earlier. An empty vector completes without
// waiting.
Task<void> WhenAll(std::vector<Task<void>> tasks) {
  std::exception_ptr first;
  for (auto& t : tasks) {
    try {
      co_await std::move(t);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace engine
