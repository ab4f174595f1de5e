// Pointer and key events from the window, queued for the input system to take each frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A press, movement or release of the mouse or of one finger, in reference pixels of the
/// 1080 x 1920 screen (origin bottom-left). The mouse is pointer -1; fingers count from 0 in the
/// order they touched. The right mouse button is pointer -2: it only counts as the secondary press
/// and reaches no object.
struct PointerEvent {
  static constexpr int kRightMouse = -2;
  enum class Type { Down, Move, Up };
  Type type = Type::Down;
  Vec2 position;
  int pointerId = -1;
};

/// A key going down or up; `key` is the key's name in lower case ("e", "left shift", "space").
/// Held-key repeats are not reported.
struct KeyEvent {
  std::string key;
  bool down = true;
};

/// The queue between the platform (the window back end, or a script driving the game headless)
/// and the input system. Events stay queued, in arrival order, until taken. Main thread only.
class PlatformEvents {
 public:
  static void PushPointer(const PointerEvent& e);
  static void PushKey(const KeyEvent& e);
  /// Returns the queued events and empties the queue.
  static std::vector<PointerEvent> TakePointerEvents();
  static std::vector<KeyEvent> TakeKeyEvents();
  static void Clear();
};

}  // namespace engine
