// Puts the item description away when the player presses beside the items.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Watches the first pointer button of the game scene: a press whose point lies on no item (an
/// object carrying an Item2, or a child of one) and on no collider tagged "StoreDescription" hides
/// the item description that a tap on an item showed. Presses on an item leave it to that item's
/// tap. Lives with its scene object.
class InventoryManager : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFrame() override;
};

}  // namespace game
