#include "engine/physics/GroundPlane.h"

#include <cmath>

namespace engine {

bool GroundPlane::Raycast(Vec3 origin, Vec3 direction, float planeZ, Vec3& hit) {
  const float toPlane = planeZ - origin.z;
  if (toPlane == 0) {
    hit = origin;
    return true;
  }
  // Nearly parallel rays meet the plane too far away to mean anything.
  if (std::fabs(direction.z) < 1e-6f) return false;
  const float t = toPlane / direction.z;
  if (t < 0) return false;
  hit = {origin.x + direction.x * t, origin.y + direction.y * t, planeZ};
  return true;
}

}  // namespace engine
