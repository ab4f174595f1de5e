// Clips everything below an object to its rect, drawing or hiding the object's own graphic.
#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Children of a masked object are drawn only inside its rect and can only be hit by pointers
/// inside it. The clip is the rect's bounding box in the canvas's draw space (exact for rects that
/// are not rotated). With showMaskGraphic off, the graphic on the mask's own object is not drawn
/// but still catches pointers, as the mask's shape does.
class Mask final : public Component {
 public:
  bool showMaskGraphic = true;
  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
