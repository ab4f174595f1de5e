// The rule for components of which one lives per scene or per process: the first one stays,
// later ones go.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

/// Called from a component's OnCreate, for one live instance per scene. When `instance` already
/// holds another live component, the newcomer's whole object is destroyed and false is returned;
/// otherwise `self` becomes the instance and true is returned. The instance goes with its scene.
template <class T>
bool ClaimSceneInstance(Ref<T>& instance, T* self) {
  if (instance && instance.Get() != self) {
    Destroy(self->gameObject());
    return false;
  }
  instance = self;
  return true;
}

/// As ClaimSceneInstance, for one per process: the instance's object also survives scene loads.
template <class T>
bool ClaimSingleInstance(Ref<T>& instance, T* self) {
  if (!ClaimSceneInstance(instance, self)) return false;
  self->gameObject()->DontDestroyOnLoad();
  return true;
}

}  // namespace engine
