// The dimming overlay over the backpack view.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

/// A component of the game scene holding the overlay that dims the backpack view while the player
/// works in a raised part of it (the store, the chest, the tutorial). The last one created is the
/// instance; there is no duplicate check. The overlay starts hidden at the first frame. It dies
/// with the scene.
class InventoryMask : public engine::Component {
 public:
  /// The instance, or null when the scene has none.
  static InventoryMask* Inst();
  /// Show and hide the instance's overlay; nothing happens without an instance or overlay.
  static void Show();
  static void Hide();

  void Describe(engine::FieldVisitor& v) override;

  /// The overlay object.
  engine::Ref<engine::GameObject> mask;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace game
