// What a ray cast or a box cast reports for one collider it meets.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

/// A hit of Physics2D::Raycast or BoxCast. An empty hit (nothing met) reads false. The collider
/// is held by handle, so a hit kept past its collider's destruction reads as empty.
struct RaycastHit2D {
  Ref<BoxCollider2D> collider;
  /// Where the ray entered, or where the swept box first touched; the origin (for a ray) or
  /// the point of the collider nearest to the box's centre (for a box) when the cast started
  /// inside.
  Vec2 point;
  /// The outward normal of the face met; minus the cast direction when the cast started inside.
  Vec2 normal;
  /// Travel along the (normalised) direction until the hit; 0 when the cast started inside.
  float distance = 0;
  /// distance / the cast's maximum distance; 0 when that maximum is zero or infinite.
  float fraction = 0;

  explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine
