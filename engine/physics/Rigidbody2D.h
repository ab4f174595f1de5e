// A body that the physics world moves in every fixed step: velocity, spin and gravity, nothing
// more.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace engine {

/// Moves its object in each fixed step while it is active and enabled and `simulated` is set:
///  - Dynamic: velocity.y gains -9.81 * gravityScale * dt, then the object moves by velocity * dt
///    (the new velocity, so a body dropped from rest falls in the very first step);
///  - Kinematic: moves by velocity * dt, without gravity;
///  - Static: never moves.
/// The move is in world space and keeps the object's depth. A Dynamic or Kinematic body also turns
/// by angularVelocity * dt degrees (counter-clockwise) each step. MovePosition asks for a move to
/// a world point: the next step puts the body there in place of its velocity's move (velocity and
/// gravity stay as they are; the caller zeroes the velocity when it wants the body held). A body
/// whose object has an enabled CircleCollider2D bounces off the box colliders (see there); any
/// other body passes through everything. Bodies never push each other. Joins the physics world of
/// the running engine when constructed, leaves it when freed.
class Rigidbody2D final : public Component {
 public:
  PD_NESTED_ENUM(BodyType, int, Dynamic = 0, Kinematic = 1, Static = 2);
  static constexpr float kGravity = -9.81f;

  Rigidbody2D();
  ~Rigidbody2D() override;

  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type) { bodyType_ = type; }
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale) { gravityScale_ = scale; }
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
  /// The next fixed step moves the body to `position` (world x and y; depth kept). A later call
  /// before that step replaces the target; a body that does not step (Static, not simulated,
  /// inactive) keeps the request for the first step it takes.
  void MovePosition(Vec2 position) { pendingMove_ = position; }
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on) { simulated_ = on; }

  void Describe(FieldVisitor& v) override;

 private:
  friend class PhysicsWorld;
  void Step(float dt);

  BodyType bodyType_ = BodyType::Dynamic;
  Vec2 velocity_{0, 0};
  float gravityScale_ = 1.0f;
  float angularVelocity_ = 0;
  std::optional<Vec2> pendingMove_;
  bool simulated_ = true;
  uint64_t worldId_ = 0;
};

}  // namespace engine
