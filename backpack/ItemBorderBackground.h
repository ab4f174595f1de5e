// A border piece of an item: remembers the colour of the backpack cell beneath it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Sits on each border piece that the item handle builds under its item, one per covered cell;
/// it dies with the piece. The item's tint gives each piece back the colour stored here.
class ItemBorderBackground : public engine::Component {
 public:
  ItemBorderBackground();
  ~ItemBorderBackground() override;
  void Describe(engine::FieldVisitor& v) override;

  /// Every piece of the scene stores the colour of the backpack cell under it, where there is
  /// one with a sprite; a piece over no cell keeps what it had.
  static void SetAllColors();

  /// The colour of the cell under the piece; opaque white until one is stored.
  engine::Color storedColor = engine::Color::White();
};

}  // namespace game
