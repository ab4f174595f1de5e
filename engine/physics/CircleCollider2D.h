// The round shape of a moving body: what makes a Rigidbody2D bounce off the box colliders.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class BoxCollider2D;

/// One contact a circle body made with a box collider, as its object's components hear of it.
struct Collision2D {
  BoxCollider2D* collider = nullptr;
  Vec2 point;   // on the box, nearest the circle's centre
  Vec2 normal;  // from the box towards the circle
};

/// Components on a circle body's object implement this to hear of each contact that begins: a
/// box the circle did not touch in the previous fixed step.
class ICollisionEnter2DHandler {
 public:
  virtual ~ICollisionEnter2DHandler() = default;
  virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
};

/// A circle of `radius` (local units, scaled by the larger of the object's world scales) centred
/// on its object. On the object of a Dynamic or Kinematic Rigidbody2D it makes the body collide:
/// each fixed step the body moves in sub-steps short enough not to pass through thin boxes, and
/// after each it is pushed out of every box collider it overlaps that is not a trigger, not on
/// its own object and on a layer of `collisionMask`. The push takes away the velocity into the
/// box and sends back `bounciness` of it (none below two radii a second, so a ball can come to
/// rest, at any scale), and friction (Coulomb: `friction` times the normal change) slows the
/// sliding part. Other bodies are not obstacles, and the queries of Physics2D don't see circles.
/// Same inputs, same motion: the solver uses no clock and no randomness and visits boxes in
/// creation order.
class CircleCollider2D final : public Component {
 public:
  float radius = 0.5f;
  float bounciness = 0.5f;
  float friction = 0.1f;
  int collisionMask = LayerMask::kAllLayers;

  /// The radius in world units.
  float WorldRadius() const;
  /// How many box colliders the circle touched in its last step.
  size_t touchingCount() const { return touching_.size(); }

  void Describe(FieldVisitor& v) override;

 private:
  friend class PhysicsWorld;
  // Creation indices of the boxes touched in the last step, ascending (never pointers: a box
  // may be freed between steps).
  std::vector<uint64_t> touching_;
};

}  // namespace engine
