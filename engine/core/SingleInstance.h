// The rule for components of which one lives per process: the first one stays, later ones go.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

/// Called from a component's OnCreate. When `instance` already holds another live component, the
/// newcomer's whole object is destroyed and false is returned; otherwise `self` becomes the
/// instance, its object survives scene loads, and true is returned.
template <class T>
bool ClaimSingleInstance(Ref<T>& instance, T* self) {
  if (instance && instance.Get() != self) {
    Destroy(self->gameObject());
    return false;
  }
  instance = self;
  self->gameObject()->DontDestroyOnLoad();
  return true;
}

}  // namespace engine
