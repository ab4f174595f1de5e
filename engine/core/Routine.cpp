#include "engine/core/Routine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Reactive.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {

/// One started routine with the routines it awaits, innermost last. Only the innermost frame
/// (the leaf) is ever suspended on a wait; the others are suspended on the routine they await.
struct RoutineState final : detail::WaitTarget {
  uint64_t id = 0;
  Component* owner = nullptr;
  Ref<Component> ownerRef;  // reads null once the owner is destroyed
  Routine::Handle root, leaf;
  uint64_t waitId = 0;           // the leaf's wait, 0 while running
  std::exception_ptr waitError;  // what the leaf's condition threw, rethrown at its co_await
  bool running = false;
  bool stopping = false;
  bool hop = false;  // the leaf changed (nested start or end) and must be resumed next

  // A chain whose owner is gone ends before its condition runs: the condition may read the owner.
  bool IsCanceled() const override { return owner && !ownerRef; }
  void OnWaitOver(detail::WaitOutcome outcome, std::exception_ptr error) override;
};

namespace {

// Clocks advance in float steps, so a deadline that is a whole number of frames away can sit a
// hair above the clock of that frame; this keeps such a wait from slipping a frame.
constexpr double kTimeEpsilon = 1e-4;

enum Phase { kFixedPhase, kFramePhase, kEndPhase, kPhaseCount };

struct WaitRecord {
  detail::WaitSpec waitFor;
  double deadline = 0;
  uint64_t frame = 0;        // frame in which the wait was registered
  uint64_t fixedTarget = 0;  // number of the fixed step that ends it
  detail::WaitTarget* target = nullptr;
};

struct SchedulerState {
  std::unordered_map<uint64_t, std::unique_ptr<RoutineState>> chains;
  std::unordered_map<const Component*, std::vector<uint64_t>> byOwner;
  // Shared so that a record survives being removed while its own condition runs.
  std::unordered_map<uint64_t, std::shared_ptr<WaitRecord>> waits;
  std::vector<uint64_t> lists[kPhaseCount];
  // Ids are never reused, not even across engines, so a stale handle or wait id matches nothing.
  uint64_t nextChainId = 1;
  uint64_t nextWaitId = 1;
  uint64_t fixedStepsDone = 0;
};

SchedulerState& S() {
  static SchedulerState s;
  return s;
}

Phase PhaseOf(detail::WaitKind k) {
  switch (k) {
    case detail::WaitKind::NextFixedStep:
      return kFixedPhase;
    case detail::WaitKind::EndOfFrame:
      return kEndPhase;
    default:
      return kFramePhase;
  }
}

uint64_t AddRecord(detail::WaitSpec waitFor, detail::WaitTarget* target) {
  SchedulerState& s = S();
  auto r = std::make_shared<WaitRecord>();
  r->frame = Time::frameCount();
  r->target = target;
  switch (waitFor.kind) {
    case detail::WaitKind::Seconds:
      r->deadline = Time::time() + waitFor.seconds;
      break;
    case detail::WaitKind::SecondsRealtime:
      r->deadline = Time::unscaledTime() + waitFor.seconds;
      break;
    case detail::WaitKind::NextFixedStep:
      r->fixedTarget = s.fixedStepsDone + (Time::inFixedStep() ? 2 : 1);
      break;
    default:
      break;
  }
  Phase p = PhaseOf(waitFor.kind);
  r->waitFor = std::move(waitFor);
  uint64_t id = s.nextWaitId++;
  s.waits.emplace(id, std::move(r));
  s.lists[p].push_back(id);
  return id;
}

enum class Check { NotYet, Ready, Canceled, Failed };

Check Evaluate(const WaitRecord& r, std::exception_ptr& error) {
  if (r.target->IsCanceled()) return Check::Canceled;
  switch (r.waitFor.kind) {
    case detail::WaitKind::NextFrame:
      return Time::frameCount() > r.frame ? Check::Ready : Check::NotYet;
    case detail::WaitKind::EndOfFrame:
      return Check::Ready;
    case detail::WaitKind::NextFixedStep:
      return S().fixedStepsDone + 1 >= r.fixedTarget ? Check::Ready : Check::NotYet;
    case detail::WaitKind::Seconds:
      return Time::frameCount() > r.frame && Time::time() + kTimeEpsilon >= r.deadline
                 ? Check::Ready
                 : Check::NotYet;
    case detail::WaitKind::SecondsRealtime:
      return Time::frameCount() > r.frame && Time::unscaledTime() + kTimeEpsilon >= r.deadline
                 ? Check::Ready
                 : Check::NotYet;
    case detail::WaitKind::Until:
    case detail::WaitKind::While:
      try {
        bool holds = r.waitFor.pred();
        if (r.waitFor.kind == detail::WaitKind::While) holds = !holds;
        return holds ? Check::Ready : Check::NotYet;
      } catch (...) {
        error = std::current_exception();
        return Check::Failed;
      }
  }
  return Check::NotYet;
}

// Ends the waits of one phase that are over. Works on a snapshot: waits registered meanwhile
// belong to the phase's next run, and waits removed meanwhile are skipped.
void RunPhase(Phase p) {
  SchedulerState& s = S();
  std::vector<uint64_t> snapshot;
  snapshot.swap(s.lists[p]);
  std::vector<uint64_t> keep;
  for (uint64_t id : snapshot) {
    auto it = s.waits.find(id);
    if (it == s.waits.end()) continue;
    std::shared_ptr<WaitRecord> rec = it->second;
    std::exception_ptr error;
    Check c = Evaluate(*rec, error);
    it = s.waits.find(id);  // the condition may have stopped its own routine
    if (it == s.waits.end()) continue;
    if (c == Check::NotYet) {
      keep.push_back(id);
      continue;
    }
    s.waits.erase(it);
    detail::WaitOutcome outcome = c == Check::Ready      ? detail::WaitOutcome::Ready
                                  : c == Check::Canceled ? detail::WaitOutcome::Canceled
                                                         : detail::WaitOutcome::Failed;
    rec->target->OnWaitOver(outcome, error);
  }
  auto& list = s.lists[p];
  list.insert(list.begin(), keep.begin(), keep.end());
}

std::string OwnerName(const RoutineState& c) {
  if (!c.owner) return "no owner";
  Component* o = c.ownerRef.Get();
  if (!o) return "a destroyed component";
  GameObject* g = o->gameObject();
  return "'" + (g ? g->name() : std::string("?")) + "' (" + o->TypeName() + ")";
}

// Destroys a chain's frames innermost first, so that no frame is freed before the one it awaits
// and no destruction recurses through the chain.
void DestroyFrames(Routine::Handle leaf) {
  for (Routine::Handle h = leaf; h;) {
    Routine::Handle parent = h.promise().parent;
    h.destroy();
    h = parent;
  }
}

void Remove(uint64_t id) {
  SchedulerState& s = S();
  auto it = s.chains.find(id);
  if (it == s.chains.end()) return;
  std::unique_ptr<RoutineState> c = std::move(it->second);
  s.chains.erase(it);
  if (c->owner) {
    auto o = s.byOwner.find(c->owner);
    if (o != s.byOwner.end()) {
      auto& ids = o->second;
      ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
      if (ids.empty()) s.byOwner.erase(o);
    }
  }
  if (c->waitId) s.waits.erase(c->waitId);
  // Frame destructors run user code (locals going out of scope); the chain is already gone, so
  // whatever they start or stop meets a consistent scheduler.
  DestroyFrames(c->leaf);
}

// Resumes a chain's leaf, hopping between nested frames in this loop rather than by resuming
// one frame from inside another: that keeps the stack flat however long the chain is, on every
// build (compilers make symmetric transfer a tail call only when optimising).
void RunChain(RoutineState* c) {
  c->running = true;
  do {
    c->hop = false;
    c->leaf.resume();
  } while (c->hop && !c->stopping);
  c->running = false;
  if (c->root.done()) {
    if (c->root.promise().error)
      Log::Error("Routine on " + OwnerName(*c) +
                 " stopped by an exception: " + Log::Describe(c->root.promise().error));
    Remove(c->id);
  } else if (c->stopping) {
    Remove(c->id);
  }
}

}  // namespace

void RoutineState::OnWaitOver(detail::WaitOutcome, std::exception_ptr error) {
  waitId = 0;
  if (owner && !ownerRef) {
    // The world stops routines when their owner goes; this only guards against resuming into a
    // component that went some other way.
    Remove(id);
    return;
  }
  waitError = std::move(error);
  RunChain(this);
}

namespace detail {

bool WaitSatisfiedNow(const WaitSpec& waitFor) {
  if (waitFor.kind == WaitKind::Until) return waitFor.pred();
  if (waitFor.kind == WaitKind::While) return !waitFor.pred();
  return false;
}

bool RoutineWaitAwaiter::await_ready() {
  if (promise->state->stopping) return false;
  return WaitSatisfiedNow(waitFor);
}

void RoutineWaitAwaiter::await_suspend(Routine::Handle) {
  RoutineState* c = promise->state;
  if (c->stopping) return;  // the chain is destroyed once it is back in RunChain
  c->waitId = AddRecord(std::move(waitFor), c);
}

void RoutineWaitAwaiter::await_resume() {
  if (std::exception_ptr e = std::exchange(promise->state->waitError, nullptr))
    std::rethrow_exception(e);
}

void RoutineNestedAwaiter::await_suspend(Routine::Handle outer) {
  RoutineState* c = outer.promise().state;
  if (c->stopping) return;  // `inner` never starts; it is destroyed with the outer frame
  running = inner.Release();
  running.promise().state = c;
  running.promise().parent = outer;
  c->leaf = running;
  c->hop = true;
}

void RoutineNestedAwaiter::await_resume() {
  if (!running) return;  // awaited an empty routine
  std::exception_ptr e = running.promise().error;
  running.destroy();
  running = {};
  if (e) std::rethrow_exception(e);
}

void RoutineFinalAwaiter::await_suspend(Routine::Handle h) noexcept {
  Routine::promise_type& p = h.promise();
  if (!p.parent || p.state->stopping) return;
  p.state->leaf = p.parent;
  p.state->hop = true;
}

}  // namespace detail

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
  if (routine.IsEmpty()) return {};
  if (owner && owner->IsDestroyed()) {
    Log::Warn("Routine couldn't be started because its component is destroyed");
    return {};
  }
  SchedulerState& s = S();
  auto c = std::make_unique<RoutineState>();
  c->id = s.nextChainId++;
  c->owner = owner;
  c->ownerRef = owner;
  c->root = c->leaf = routine.Release();
  c->root.promise().state = c.get();
  RoutineState* raw = c.get();
  uint64_t id = c->id;
  s.chains.emplace(id, std::move(c));
  if (owner) s.byOwner[owner].push_back(id);
  RunChain(raw);
  return {id};
}

void Scheduler::Stop(RoutineHandle handle) {
  SchedulerState& s = S();
  auto it = s.chains.find(handle.id);
  if (it == s.chains.end()) return;
  RoutineState* c = it->second.get();
  if (c->running) {
    c->stopping = true;
    return;
  }
  Remove(handle.id);
}

void Scheduler::StopAllOf(const Component* owner) {
  SchedulerState& s = S();
  auto it = s.byOwner.find(owner);
  if (it == s.byOwner.end()) return;
  std::vector<uint64_t> ids = it->second;  // stopping edits the index
  for (uint64_t id : ids) Stop({id});
}

bool Scheduler::IsRunning(RoutineHandle handle) {
  auto it = S().chains.find(handle.id);
  return it != S().chains.end() && !it->second->stopping;
}

size_t Scheduler::LiveCount() {
  size_t n = 0;
  for (auto& [id, c] : S().chains)
    if (!c->stopping) ++n;
  return n;
}

void Scheduler::RunFixedStep() {
  RunPhase(kFixedPhase);
  ++S().fixedStepsDone;
}

void Scheduler::RunFrame() {
  MainThread::Drain();
  RunPhase(kFramePhase);
  detail::RunStreams();
}

void Scheduler::RunEndOfFrame() { RunPhase(kEndPhase); }

uint64_t Scheduler::AddWait(detail::WaitSpec waitFor, detail::WaitTarget* target) {
  return AddRecord(std::move(waitFor), target);
}

void Scheduler::RemoveWait(uint64_t id) { S().waits.erase(id); }

void Scheduler::Shutdown() {
  SchedulerState& s = S();
  MainThread::Clear();
  s.waits.clear();
  for (auto& l : s.lists) l.clear();
  // A routine frame may hold a task and a task frame a routine object; destroying one kind can
  // hand the other new work, so go round until neither has any. A chain that is running right
  // now (teardown from inside a routine) is destroyed once it is back at its next wait, so the
  // next engine never resumes it.
  for (bool more = true; more;) {
    std::vector<uint64_t> ids;
    for (auto& [id, c] : s.chains) {
      if (c->running)
        c->stopping = true;
      else
        ids.push_back(id);
    }
    for (uint64_t id : ids) Remove(id);
    more = !ids.empty();
    if (detail::DestroyDetachedTasks()) more = true;
  }
  s.waits.clear();
  for (auto& l : s.lists) l.clear();
  detail::ClearStreams();
  s.fixedStepsDone = 0;
}

}  // namespace engine
