// Conversions between screen points, canvas space and world positions.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Canvas;
}

namespace game {

/// Stateless. A canvas's camera is the one its events go through, none for an overlay canvas (whose
/// world space is the screen in reference pixels).
class VectorUtils {
 public:
  /// The screen point in the local space of the canvas's rectangle, z 0. A null canvas, or one
  /// without a rectangle, gives the point as it is.
  static engine::Vec3 ScreenToCanvasPosition(const engine::Canvas* canvas,
                                             engine::Vec2 screenPoint);
  /// The world position as a screen point through the canvas's camera, z 0.
  static engine::Vec3 ConvertToScreenPoint(const engine::Canvas* canvas, engine::Vec3 world);
};

}  // namespace game
