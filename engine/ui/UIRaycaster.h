// Finds the UI graphics under a screen point, top-most first, for the input system.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

/// One graphic under the pointer.
struct UIRaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;  // the canvas whose sorting the graphic follows
  Vec3 worldPosition;  // the screen point in the canvas's world space
  int sortingLayer = 0;
  int sortingOrder = 0;
  int depth = 0;  // place in its canvas's draw order (higher is drawn later)
};

/// Stateless: every call looks at the UI as it is now.
class UIRaycaster {
 public:
  /// Every graphic whose rect contains `screenPoint` (reference pixels, origin bottom-left), in
  /// the order they are seen from the front: overlay canvases before camera and world canvases;
  /// then by sorting layer and order (higher first), then by nearness to the camera, then later
  /// canvases first; within a canvas, the reverse of drawing order. Skipped: graphics with
  /// raycastTarget off, disabled or on inactive objects, under a canvas group that does not block
  /// raycasts, masked away (the point is outside an enclosing Mask or RectMask2D), or turned
  /// away by a raycast filter on the object or a parent (IRaycastFilter).
  static std::vector<UIRaycastResult> RaycastAll(Vec2 screenPoint);
};

}  // namespace engine
