// A rectangle in the shape of a sprite that shows or hides masked sprite renderers.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

/// While enabled, sprite renderers whose mask interaction is VisibleInsideMask show only inside the
/// mask's rectangle (the world rectangle around its sprite under its transform), and those with
/// VisibleOutsideMask only outside it. The mask itself draws nothing. With a custom range it acts
/// only on renderers sorting after (back layer, back order) and up to (front layer, front order).
class SpriteMask : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  bool isCustomRangeActive = false;
  std::string frontSortingLayerName = "Default";
  int frontSortingOrder = 0;
  std::string backSortingLayerName = "Default";
  int backSortingOrder = 0;

  /// The masked world rectangle; empty (width 0) without a sprite.
  Rect WorldRect() const;
  /// Whether the mask acts on a renderer at this sorting layer index and order.
  bool Affects(int sortingLayer, int sortingOrder) const;

  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
