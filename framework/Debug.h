// Debug drawing of boxes and box casts with the engine's debug lines.
#pragma once

#include "engine/core/Math.h"

namespace game {

/// Draws with engine::DebugLines, which shows nothing until a developer switches the lines on.
/// Nothing in the game calls it; it is there to look at a cast while working on one. Points are
/// in world space; the engine draws the lines in the xy plane.
class Debug {
 public:
  /// A box by its centre and the four corners of its front face (relative to the centre); each
  /// back corner is the negative of the front corner diagonally opposite.
  struct Box {
    engine::Vec3 origin;
    engine::Vec3 localFrontTopLeft, localFrontTopRight, localFrontBottomLeft, localFrontBottomRight;

    Box() = default;
    /// An axis-aligned box of these half extents; the front face is the one towards -z.
    Box(engine::Vec3 origin, engine::Vec3 halfExtents);
    /// The same box turned by `orientation` about its centre.
    Box(engine::Vec3 origin, engine::Vec3 halfExtents, engine::Quaternion orientation);

    engine::Vec3 localBackTopLeft() const { return -localFrontBottomRight; }
    engine::Vec3 localBackTopRight() const { return -localFrontBottomLeft; }
    engine::Vec3 localBackBottomLeft() const { return -localFrontTopRight; }
    engine::Vec3 localBackBottomRight() const { return -localFrontTopLeft; }

    engine::Vec3 frontTopLeft() const { return origin + localFrontTopLeft; }
    engine::Vec3 frontTopRight() const { return origin + localFrontTopRight; }
    engine::Vec3 frontBottomLeft() const { return origin + localFrontBottomLeft; }
    engine::Vec3 frontBottomRight() const { return origin + localFrontBottomRight; }
    engine::Vec3 backTopLeft() const { return origin + localBackTopLeft(); }
    engine::Vec3 backTopRight() const { return origin + localBackTopRight(); }
    engine::Vec3 backBottomLeft() const { return origin + localBackBottomLeft(); }
    engine::Vec3 backBottomRight() const { return origin + localBackBottomRight(); }
  };

  /// The twelve edges.
  static void DrawBox(const Box& box, engine::Color color);
  static void DrawBox(engine::Vec3 origin, engine::Vec3 halfExtents, engine::Quaternion orientation,
                      engine::Color color);
  /// The box at the start, the box at origin + unit direction × distance, and the eight lines
  /// joining their corners.
  static void DrawBoxCastBox(engine::Vec3 origin, engine::Vec3 halfExtents,
                             engine::Quaternion orientation, engine::Vec3 direction, float distance,
                             engine::Color color);
  /// Only the box where the cast hit, `hitDistance` along the unit direction.
  static void DrawBoxCastOnHit(engine::Vec3 origin, engine::Vec3 halfExtents,
                               engine::Quaternion orientation, engine::Vec3 direction,
                               float hitDistance, engine::Color color);
  /// origin + unit direction × distance; the origin itself for a direction shorter than 1e-5.
  static engine::Vec3 CastCenterOnCollision(engine::Vec3 origin, engine::Vec3 direction,
                                            float distance);
  /// `point` turned by `rotation` about `pivot`.
  static engine::Vec3 RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot,
                                             engine::Quaternion rotation);
};

}  // namespace game
