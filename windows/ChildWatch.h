// The watch of host windows that close once the panel put under them has gone.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

/// Looked at once at the end of every frame: it waits for the window's first child after the
/// `kept` children of its own template, then watches it, and answers true (once) when the window
/// has no more than those `kept` children left.
struct ChildWatch {
  engine::Ref<engine::GameObject> child;
  bool waitAddChild = true;
  bool waitDestroy = false;

  bool Look(engine::Transform* root, size_t kept = 0) {
    const size_t children = root->childCount();
    if (waitAddChild) {
      if (children <= kept) return false;
      child = root->GetChild(kept)->gameObject();
      waitAddChild = false;
      waitDestroy = true;
    } else if (waitDestroy && children <= kept) {
      waitDestroy = false;
      return true;
    }
    return false;
  }
};

}  // namespace game
