// What game code asks of the keyboard and the pointer this frame.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

/// Read-only input state, updated by the input system at the start of each frame (before any
/// per-frame hook). Keys are named as the platform names them, in lower case: "e", "left shift",
/// "space", "escape", "return". The pointer is the mouse or the first finger, in reference pixels.
class Input {
 public:
  static bool GetKey(const std::string& key);      // held
  static bool GetKeyDown(const std::string& key);  // went down this frame
  static bool GetKeyUp(const std::string& key);    // went up this frame

  static Vec2 pointerPosition();
  static bool GetPointer();      // held
  static bool GetPointerDown();  // pressed this frame
  static bool GetPointerUp();    // released this frame
  /// The secondary press went down this frame: the right mouse button, or a finger other than
  /// the first touching the screen.
  static bool GetSecondaryPointerDown();

  /// Whether the pointer is over a UI element that takes raycasts.
  static bool IsPointerOverUI();

  /// Forgets all state (engine start, tests).
  static void Reset();
};

}  // namespace engine
