// The state behind Input, written only by the input system.
#pragma once

#include <set>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct InputState {
  std::set<std::string> keysHeld, keysDown, keysUp;
  Vec2 pointerPosition;
  bool pointerHeld = false, pointerDown = false, pointerUp = false;
  bool secondaryDown = false;
  static InputState& Get();
};

}  // namespace engine
