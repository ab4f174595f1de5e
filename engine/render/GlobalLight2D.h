// The scene's overall 2D light: a colour and intensity that every world sprite is multiplied by.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// The first active and enabled GlobalLight2D (in creation order) lights the world: the render
/// system multiplies the red, green and blue of every world-space quad by color × intensity.
/// Screen-space quads (overlay canvases) and the graphics of camera canvases are never lit.
/// Without one, the world is drawn as is.
class GlobalLight2D : public Component {
 public:
  Color color = Color::White();
  float intensity = 1;

  /// The multiplier for world colours this frame: (r, g, b) = color × intensity, a = 1.
  static Color CurrentTint();

  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
