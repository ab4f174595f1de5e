// The wheel-of-items mini-game.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// The prize wheel of a room event. TODO(mini-game work): spinning and prizes.
class WheelMaster : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// The wheel's event box; the description layer is placed under it while a wheel is shown.
  engine::Ref<engine::Transform> EventBoxAnimator;
};

}  // namespace game
