// Closes an enemy's card when the screen behind it is tapped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class FieldVisitor;
}  // namespace engine

namespace game {

/// On the enemy card template, next to its Card. It dies with the card object, which it destroys
/// on a tap of its mask.
class EnemyCard : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// Destroys the card object that carries this component.
  void OnMaskClick();

  /// A button covering the screen behind the card.
  engine::Ref<engine::Button> mask;

 protected:
  void OnCreate() override;
};

}  // namespace game
