/*
 * Implements the enabled switch, guarded hook calls, type naming and routine starts of a
 * component. SetEnabled delivers its hooks through RunHook, which logs whatever they throw, and
 * routines are handed to the Scheduler with this component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The new flag is kept even when no hook can run now. Testing created_ keeps OnEnable from
  // coming before OnCreate.
  if (IsDestroyed() || !owner_ || !owner_->activeInHierarchy() || !created_) return;
  if (on && !enabledNotified_) {
    // Set before the hook runs, so an OnEnable that calls SetEnabled(false) still gets its
    // matching OnDisable, nested inside the call.
    enabledNotified_ = true;
    RunHook(&Component::OnEnable, "OnEnable");
  } else if (!on && enabledNotified_) {
    enabledNotified_ = false;
    RunHook(&Component::OnDisable, "OnDisable");
  }
}

void Component::RunHook(void (Component::*hook)(), const char* hookName) {
  try {
    (this->*hook)();
  } catch (...) {
    Log::Error(std::string(hookName) + " of " + TypeName() + " on '" +
               (owner_ ? owner_->name() : std::string("?")) +
               "' threw: " + Log::Describe(std::current_exception()));
  }
}

std::string Component::TypeName() const {
  // typeid of the dereferenced this gives the dynamic type, so derived components are looked up
  // under their own type.
  if (const ComponentType* t = TypeRegistry::Of(typeid(*this))) return t->name;
  return typeid(*this).name();
}

void Component::Describe(FieldVisitor& v) { Field(v, "enabled", enabled_); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // enabled_ is not tested: a disabled component on an active object can still start routines.
  if (IsDestroyed() || !owner_ || !owner_->activeInHierarchy()) {
    Log::Warn("Routine couldn't be started because the game object '" +
              (owner_ ? owner_->name() : std::string("?")) + "' is inactive or destroyed");
    return {};
  }
  return Scheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Scheduler::Stop(handle); }
void Component::StopAllRoutines() { Scheduler::StopAllOf(this); }

}  // namespace engine
