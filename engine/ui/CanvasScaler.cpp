/*
 * Computes the scale between the screen and a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(CanvasScaler) {}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms treats doubling and halving evenly. With a width ratio of 2, a height
  // ratio of 1 and match 0.5, the result is 2^0.5, about 1.41, where a plain average would give
  // 1.5.
  return std::exp2(logW + (logH - logW) * match);
}

void CanvasScaler::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "referenceResolution", referenceResolution);
  Field(v, "matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine
