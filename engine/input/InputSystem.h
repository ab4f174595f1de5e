// Delivers the frame's pointer and key events: key state, and pointer handlers on UI and world
// objects.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/PlatformEvents.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;
class ScriptedInput;

/// One per Engine, running in the input phase of the frame (before first-frame and per-frame
/// hooks). It takes the queued platform events (after letting a script, when one is set, add its
/// own), updates Input, and delivers pointer events to the top-most object under the pointer: a
/// UI element when one takes the raycast, else the top-most world collider (highest sorting layer
/// and order of the object's sprite renderer, then the most recently created). The event goes to
/// the nearest object, from the hit upwards through its parents, with a handler for it.
class InputSystem : public System {
 public:
  InputSystem();
  ~InputSystem() override;
  void Input() override;

  /// Plays a script of taps, drags, keys and waits from the next frame on; replaces any other.
  void SetScript(std::unique_ptr<ScriptedInput> script);
  ScriptedInput* script() const { return script_.get(); }

  /// Pointer travel, in reference pixels, before a press turns into a drag.
  static constexpr float kDragThreshold = 10.0f;
  /// Seconds (unscaled) a still press lasts before it becomes a long press.
  static constexpr float kLongPressSeconds = 0.5f;

  /// The object that would receive a pointer event at a screen point, before the handler search.
  static GameObject* HitAt(Vec2 screenPoint, bool* isUI = nullptr);

 private:
  struct PointerState {
    Vec2 position;
    Vec2 pressPosition;
    bool pressed = false;
    bool dragging = false;
    double pressTime = 0;         // unscaled time of the press
    bool longPressed = false;     // the press became a long press
    Ref<GameObject> hover;        // raw hit under the pointer
    Ref<GameObject> enterTarget;  // object that received the enter event
    Ref<GameObject> press;        // object that received the down event (or would take the click)
    Ref<GameObject> clickTarget;
    Ref<GameObject> drag;       // object that receives the drag
    Ref<GameObject> longPress;  // object that takes a long press of this press
  };
  void HandlePointer(const PointerEvent& e);
  void UpdateHover(PointerState& s, int pointerId, Vec2 delta);
  // Sends the long press of a press held still long enough.
  void CheckLongPress(PointerState& s, int pointerId);
  static PointerEventData MakeData(const PointerState& s, int pointerId, Vec2 delta);

  std::map<int, PointerState> pointers_;
  std::unique_ptr<ScriptedInput> script_;
};

}  // namespace engine
