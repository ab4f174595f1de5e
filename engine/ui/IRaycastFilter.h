// A component that narrows where the graphics of its object catch the pointer.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;

/// Implemented by a component beside (or above) a graphic: a pointer raycast that hits the
/// graphic counts only where every enabled filter on the graphic's object and its parents answers
/// true. The guide overlay answers false inside its hole, so taps there reach what lies below.
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  /// `screenPoint` in reference pixels; `eventCamera` is the canvas's camera, or null for an
  /// overlay canvas.
  virtual bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) = 0;
};

}  // namespace engine
