// A flying copy of an item's picture: from one point to another, scaling and turning on the way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class FieldVisitor;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// The root of the flying-copy template. Whoever makes it copies a sprite onto it and starts the
/// flight; it destroys its own object when the flight ends. Only the first flight counts.
class ItemAnimationProxy : public engine::Component {
 public:
  ItemAnimationProxy();
  ~ItemAnimationProxy() override;
  void Describe(engine::FieldVisitor& v) override;

  /// The first sprite renderer of the proxy takes the sprite (drawn at order 16), and the first
  /// particle system emits from its shape.
  void CopySprite(const engine::SpriteRenderer& source);
  void ChangeSettings(engine::Vec3 start, engine::Vec3 end, float startingRotation, float seconds);
  /// Starts the flight from `start` to `destination` unless one has started.
  void FlyTo(engine::Vec2 start, engine::Vec2 destination);
  engine::Routine FlyToRoutine(engine::Vec2 destination);
  /// The rotation at share f of the flight: a normalised blend from the start toward half a turn
  /// further.
  float RotationAt(float f) const;

  bool isFlying = false;
  engine::Vec3 startScale{1, 1, 1};
  engine::Vec3 endScale{0, 0, 0};
  /// Degrees about the depth axis.
  float startRotation = 0;
  float time = 0.8f;
};

}  // namespace game
