// Turns SDL window, mouse, touch and key events into the engine's platform events.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/FrameView.h"

union SDL_Event;

namespace engine {

/// Owned by the window back end, which tells it the window's size in window units and in drawable
/// pixels and the frame's view before each batch of events. Positions go window units -> drawable
/// (device) pixels -> reference pixels. Fingers get small ids in the order they touched: a lifted
/// finger's id is reused by the next touch. Mouse events that SDL makes up from touches are
/// dropped, so a touch is reported once.
class SdlEventTranslator {
 public:
  void SetSizes(int windowW, int windowH, int drawableW, int drawableH);
  void SetView(const FrameView& view) { view_ = view; }
  /// Queues what the event means into PlatformEvents; a quit request goes to Engine::Quit (when
  /// an Engine exists). Returns false for events it ignores.
  bool Translate(const SDL_Event& e);

 private:
  Vec2 FromWindow(float x, float y) const;
  int FingerSlot(int64_t fingerId, bool assign);
  void ReleaseFinger(int64_t fingerId);

  FrameView view_;
  int windowW_ = 1080, windowH_ = 1920, drawableW_ = 1080, drawableH_ = 1920;
  std::vector<int64_t> fingers_;  // index = pointer id; -1 = free
};

}  // namespace engine
