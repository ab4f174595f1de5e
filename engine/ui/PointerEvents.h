// Pointer events and the handler interfaces that UI controls and world objects implement.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

/// What the input system knows about one pointer (mouse or touch) when it delivers an event.
/// Positions are screen points in reference pixels, origin bottom-left.
struct PointerEventData {
  enum class InputButton { Left, Right, Middle };

  Vec2 position;
  Vec2 delta;          // movement since the previous event of this pointer
  Vec2 pressPosition;  // where the current press began
  int pointerId = 0;
  InputButton button = InputButton::Left;
  /// The object that received the press (the one whose handler took the down event).
  Ref<GameObject> pointerPress;
  /// The object receiving the current drag.
  Ref<GameObject> pointerDrag;
};

/// Handlers are implemented by components. Input delivers an event to the top-most object under
/// the pointer that has a component implementing the handler, looking from the hit object up
/// through its parents (so a button inside a scroll view clicks, while a drag scrolls the view).
/// UI objects are found with UIRaycaster; world objects through their colliders.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  /// Sent to the object that received the down event, wherever the pointer is released.
  virtual void OnPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// Sent on release when the pointer is still over the object that received the press.
  virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};

class ILongPressHandler {
 public:
  virtual ~ILongPressHandler() = default;
  /// Sent once to the object under the press when the pointer has been held down for
  /// InputSystem::kLongPressSeconds without travelling past the drag threshold. The press is
  /// then spent: its release is no click and a later move starts no drag.
  virtual void OnLongPress(PointerEventData& e) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
