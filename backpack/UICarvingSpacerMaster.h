// The carving hand strip's placement: it follows the backpack sideways and keeps its first
// vertical distance from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

/// A component of the hand strip in the game scene, living with it. Until a backpack (the object
/// tagged "Inventory") is found it only looks for one and takes the strip's vertical offset from
/// it; afterwards the strip stands at the backpack's x and y plus that offset, at its own depth.
class UICarvingSpacerMaster : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> backpack;
  float differenceY = 0;

 protected:
  void OnFrame() override;
};

}  // namespace game
