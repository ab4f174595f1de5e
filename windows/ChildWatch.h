// The watch of host windows that close once the panel put under them has gone.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

/// Looked at once at the end of every frame: it waits for the window's first child, then watches
/// it, and answers true (once) when the window has no child left.
struct ChildWatch {
  engine::Ref<engine::GameObject> child;
  bool waitAddChild = true;
  bool waitDestroy = false;

  bool Look(engine::Transform* root) {
    const size_t children = root->childCount();
    if (waitAddChild) {
      if (children == 0) return false;
      child = root->GetChild(0)->gameObject();
      waitAddChild = false;
      waitDestroy = true;
    } else if (waitDestroy && children == 0) {
      waitDestroy = false;
      return true;
    }
    return false;
  }
};

}  // namespace game
