// Where a ray meets a flat ground at a fixed depth: the 3D pick of a scene drawn on one plane.
#pragma once

#include "engine/core/Math.h"

namespace engine {

/// A horizontal ground at depth `z` (the plane z = const), for picking a point on a scene whose
/// figures stand on one plane, without 3D bodies.
class GroundPlane {
 public:
  /// The point where the ray from `origin` along `direction` meets the plane z = `planeZ`.
  /// False, leaving `hit` as it was, when the ray runs parallel to the plane or the plane lies
  /// behind the origin. An origin on the plane hits at once.
  static bool Raycast(Vec3 origin, Vec3 direction, float planeZ, Vec3& hit);
};

}  // namespace engine
