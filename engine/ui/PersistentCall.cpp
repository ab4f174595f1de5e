/*
 * Runs a listener stored as data: the target is resolved first, then the component by type name,
 * then the method by name through the TypeRegistry with one argument chosen by argType. Each
 * lookup that fails logs a warning and returns false, so a caller can go on to its next listener.
 * Describe exposes the same fields to a visitor.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
constexpr const char* kGameObject = "GameObject";
}  // namespace

bool PersistentCall::Invoke() const {
  GameObject* g = target.Get();
  if (!g) {
    if (target.WasSet())
      Log::Warn("UI listener " + component + "." + method + " skipped: its target is destroyed");
    else
      Log::Warn("UI listener " + component + "." + method + " skipped: it has no target");
    return false;
  }
  if (component == kGameObject) {
    // Both the name and the argument type must match; SetActive stored with None is refused rather
    // than taken as 0, which would hide the target.
    if (method != "SetActive" || argType != ArgType::Int) {
      Log::Warn("UI listener skipped: GameObject has only SetActive with an Int, not " + method);
      return false;
    }
    g->SetActive(intArgument != 0);
    return true;
  }
  Component* c = nullptr;
  // Components marked destroyed can still be in the list, so they are passed over; among several
  // of the same type the first live one gets the call.
  for (auto& comp : g->RawComponents())
    if (!comp->IsDestroyed() && comp->TypeName() == component) {
      c = comp.get();
      break;
    }
  if (!c) {
    Log::Warn("UI listener skipped: '" + g->name() + "' has no " + component + " for " + method);
    return false;
  }
  MethodArg arg;
  switch (argType) {
    case ArgType::None:
      break;
    case ArgType::Int:
      arg = intArgument;
      break;
    case ArgType::Float:
      arg = floatArgument;
      break;
    case ArgType::String:
      arg = stringArgument;
      break;
    case ArgType::Object:
      arg = objectArgument.Get();
      break;
  }
  if (!TypeRegistry::Call(*c, method, arg)) {
    Log::Warn("UI listener skipped: " + component + " has no method " + method);
    return false;
  }
  return true;
}

// All four argument fields are visited whatever argType says, though Invoke reads at most one.
void PersistentCall::Describe(FieldVisitor& v) {
  Field(v, "target", target);
  Field(v, "component", component);
  Field(v, "method", method);
  Field(v, "argType", argType);
  Field(v, "intArgument", intArgument);
  Field(v, "floatArgument", floatArgument);
  Field(v, "stringArgument", stringArgument);
  Field(v, "objectArgument", objectArgument);
}

}  // namespace engine
