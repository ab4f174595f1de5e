// The 2D physics queries: what box colliders lie at a point, in a box, along a ray or a sweep.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class BoxCollider2D;

/// Static queries against the colliders of the running engine. Every query first brings the
/// spatial hash up to date, so it sees every move and collider change made before it, even in
/// the same frame. It sees a collider while the collider is enabled, its object is active in the
/// hierarchy, neither is destroyed (a destroyed collider vanishes at once, not at the end of the
/// frame), and the object's layer is in `layerMask`.
///
/// Boxes are closed (OrientedBox): a point on an edge is inside, and boxes that only touch
/// overlap. That is why the game probes lattice cells with boxes slightly smaller than a cell.
/// Angles are in degrees, counter-clockwise. Overlaps come in creation order of the colliders;
/// casts nearest first, ties in creation order. A query given a number that is not finite (an
/// infinite cast distance aside) logs an error and finds nothing; a negative distance counts as 0.
/// Calling any query with no engine running throws std::logic_error.
class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The first collider, in creation order, that contains the point; null when none does.
  static BoxCollider2D* OverlapPoint(Vec2 point, int layerMask = LayerMask::kAllLayers);
  static std::vector<BoxCollider2D*> OverlapPointAll(Vec2 point,
                                                     int layerMask = LayerMask::kAllLayers);

  /// Colliders overlapping a box of `size` centred on `center`, turned by `angle` degrees.
  static BoxCollider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                                   int layerMask = LayerMask::kAllLayers);
  static std::vector<BoxCollider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                   int layerMask = LayerMask::kAllLayers);

  /// A ray from `origin` along `direction` (normalised here) for `distance` world units. A
  /// collider containing the origin is hit at distance 0 with point = origin. A zero direction
  /// or a zero distance asks what contains the origin.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              int layerMask = LayerMask::kAllLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                              float distance = kInfinity,
                                              int layerMask = LayerMask::kAllLayers);

  /// Sweeps a box of `size` turned by `angle`, centred on `origin`, along `direction` for
  /// `distance`. A collider the box overlaps at the start is hit at distance 0; with a zero
  /// direction or distance the cast reports just those, i.e. what overlaps the box.
  static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                              float distance = kInfinity, int layerMask = LayerMask::kAllLayers);
  static std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                              float distance = kInfinity,
                                              int layerMask = LayerMask::kAllLayers);
};

}  // namespace engine
