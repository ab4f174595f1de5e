// A rectangle in the plane at any angle: the exact geometry behind every physics query.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

/// A value type: a centre, two perpendicular unit axes and the half extents along them. Boxes
/// are closed: a point on the boundary is inside, and two boxes whose edges or corners only
/// touch overlap. Every test here is exact up to float rounding (separating axes, slabs); none
/// approximates a box by its bounds.
struct OrientedBox {
  Vec2 center;
  Vec2 axisX{1, 0};
  Vec2 axisY{0, 1};
  Vec2 halfSize;  // never negative

  /// A box of the given full size turned by `degrees` about its centre. Negative sizes count as
  /// their magnitude. Quarter turns give exact axes, so boxes on a unit lattice stay on it.
  static OrientedBox FromAngle(Vec2 center, Vec2 size, float degrees);

  /// False when any number of the box is infinite or not a number; such a box meets nothing.
  bool IsFinite() const;

  /// Corners in the box's own frame order: (-x,-y), (+x,-y), (+x,+y), (-x,+y).
  std::array<Vec2, 4> Corners() const;
  /// The smallest axis-aligned rectangle holding the box.
  Rect Bounds() const;

  bool Contains(Vec2 point) const;
  bool Overlaps(const OrientedBox& other) const;
  /// The point of the box nearest to `point` (the point itself when inside).
  Vec2 ClosestPoint(Vec2 point) const;

  /// Casts a ray from `origin` along the unit (or zero) `direction`, at most `maxDistance` far.
  /// An origin inside the box hits at distance 0 with the normal opposite to the direction.
  /// Otherwise the hit is where the ray enters, with the outward normal of the face it crosses.
  bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const;

  struct SweepHit {
    float distance = 0;
    Vec2 normal;  // of the surface hit, pointing back at the moving box
    Vec2 point;   // where the two boxes first touch
  };
  /// Moves this box along the unit (or zero) `direction` and finds the first travel in
  /// [0, maxDistance] at which it touches `target`. Overlapping at the start is a hit at 0 whose
  /// point is the point of `target` nearest to this box's centre.
  bool Sweep(const OrientedBox& target, Vec2 direction, float maxDistance, SweepHit& hit) const;

 private:
  /// Half the length of the box's shadow on a unit axis.
  float Radius(Vec2 axis) const;
};

}  // namespace engine
