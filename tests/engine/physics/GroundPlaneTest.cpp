// Picking a point on a flat ground: where a ray meets the plane z = const.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/GroundPlane.h"

namespace {

using engine::GroundPlane;
using engine::Vec3;

// Runs a table of rays against GroundPlane::Raycast, checking both the returned flag and the point
// written to the last argument. Directions need not have unit length: from z -10 with direction
// (1, 2, 5) the plane z = 0 is two directions away, at (2, 4, 0).
TEST(GroundPlane, ARayMeetsThePlaneAheadOfItOrNotAtAll) {
  struct Case {
    const char* name;
    Vec3 origin, direction;
    float planeZ;
    bool hits;
    Vec3 at;
  };
  // Preloaded into the output before each call, so a miss that wrote to it would show.
  const Vec3 untouched{7, 7, 7};
  const std::vector<Case> cases = {
      {"straight down the view axis", {2, -3, -10}, {0, 0, 1}, 0, true, {2, -3, 0}},
      {"a slanted ray", {0, 0, -10}, {1, 2, 5}, 0, true, {2, 4, 0}},
      {"a plane at another depth", {1, 1, -10}, {0, 0, 2}, -4, true, {1, 1, -4}},
      {"an origin on the plane", {5, 6, 3}, {1, 0, 0}, 3, true, {5, 6, 3}},
      {"the plane behind the origin", {0, 0, 10}, {0, 0, 1}, 0, false, untouched},
      {"parallel to the plane", {0, 0, -10}, {1, 1, 0}, 0, false, untouched},
  };
  for (const Case& c : cases) {
    Vec3 hit = untouched;
    EXPECT_EQ(GroundPlane::Raycast(c.origin, c.direction, c.planeZ, hit), c.hits) << c.name;
    EXPECT_EQ(hit, c.at) << c.name;
  }
}

}  // namespace
