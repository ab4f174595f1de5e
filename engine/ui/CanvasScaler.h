// The reference resolution a screen-space canvas is laid out in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Sits on a root screen-space canvas. The canvas's rect becomes the screen size divided by a scale
/// factor, and the canvas is scaled up by that factor, so its contents keep their reference-pixel
/// sizes whatever the screen. The factor blends (geometrically) between matching the width
/// (matchWidthOrHeight 0) and matching the height (1). The game's screen is always 1080 x 1920
/// reference pixels, so at the default reference resolution the factor is 1.
class CanvasScaler final : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;

  /// The factor for a screen of `screen` reference pixels; 1 when the reference is degenerate.
  float ScaleFactorFor(Vec2 screen) const;

  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
