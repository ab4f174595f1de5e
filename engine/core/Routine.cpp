// Temporary: replaced by the scheduler implementation.
#include "engine/core/Routine.h"

#include <coroutine>

namespace engine {
struct Routine::promise_type {
  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() {}
};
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
RoutineHandle Scheduler::Start(Component*, Routine) { return {}; }
void Scheduler::Stop(RoutineHandle) {}
void Scheduler::StopAllOf(const Component*) {}
bool Scheduler::IsRunning(RoutineHandle) { return false; }
size_t Scheduler::LiveCount() { return 0; }
void Scheduler::RunFixedStep() {}
void Scheduler::RunFrame() {}
void Scheduler::RunEndOfFrame() {}
void Scheduler::Shutdown() {}
}  // namespace engine
