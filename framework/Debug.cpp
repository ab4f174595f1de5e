/*
 * Works out the corners of turned boxes and sends their edges to the engine's debug lines. A Box
 * stores a centre and four front corners relative to it, and its accessors derive the back corners
 * and world positions on demand. The cast functions first find the centre at the end of the cast
 * with CastCenterOnCollision, then build a Box there and draw it with DrawBox. Rotations pass
 * through RotatePointAroundPivot, which expects a unit quaternion.
 */
#include "framework/Debug.h"

#include "engine/render/DebugLines.h"

namespace game {

namespace {

engine::Vec3 Cross(engine::Vec3 a, engine::Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// v turned by the unit quaternion q: v + 2w(u × v) + 2u × (u × v), with u its vector part.
engine::Vec3 Rotate(engine::Quaternion q, engine::Vec3 v) {
  // For a quarter turn about z, q = (0, 0, 0.7071, 0.7071) and v = (1, 0, 0): t is (0, 1.4142, 0),
  // t * w adds (0, 1, 0) and u × t adds (-1, 0, 0), so the result is (0, 1, 0).
  const engine::Vec3 u{q.x, q.y, q.z};
  const engine::Vec3 t = Cross(u, v) * 2.0f;
  return v + t * q.w + Cross(u, t);
}

void Line(engine::Vec3 a, engine::Vec3 b, engine::Color color) {
  engine::DebugLines::DrawLine(a, b, color);
}

}  // namespace

// With h = (1, 2, 3) the front bottom right is (1, -2, -3), and its negative (-1, 2, 3) is the
// back top left. The signs here must keep that symmetry, because the back corners are never
// stored.
Debug::Box::Box(engine::Vec3 origin_, engine::Vec3 h)
    : origin(origin_),
      localFrontTopLeft{-h.x, h.y, -h.z},
      localFrontTopRight{h.x, h.y, -h.z},
      localFrontBottomLeft{-h.x, -h.y, -h.z},
      localFrontBottomRight{h.x, -h.y, -h.z} {}

Debug::Box::Box(engine::Vec3 origin_, engine::Vec3 halfExtents, engine::Quaternion orientation)
    : Box(origin_, halfExtents) {
  // Corners are relative to the centre, so the pivot is zero and the origin stays out of it.
  // Turning the front four is enough: the negative of a turned corner is the turned negative.
  const engine::Vec3 centre{0, 0, 0};
  localFrontTopLeft = RotatePointAroundPivot(localFrontTopLeft, centre, orientation);
  localFrontTopRight = RotatePointAroundPivot(localFrontTopRight, centre, orientation);
  localFrontBottomLeft = RotatePointAroundPivot(localFrontBottomLeft, centre, orientation);
  localFrontBottomRight = RotatePointAroundPivot(localFrontBottomRight, centre, orientation);
}

void Debug::DrawBox(const Box& box, engine::Color color) {
  Line(box.frontTopLeft(), box.frontTopRight(), color);
  Line(box.frontTopRight(), box.frontBottomRight(), color);
  Line(box.frontBottomRight(), box.frontBottomLeft(), color);
  Line(box.frontBottomLeft(), box.frontTopLeft(), color);
  Line(box.backTopLeft(), box.backTopRight(), color);
  Line(box.backTopRight(), box.backBottomRight(), color);
  Line(box.backBottomRight(), box.backBottomLeft(), color);
  Line(box.backBottomLeft(), box.backTopLeft(), color);
  Line(box.frontTopLeft(), box.backTopLeft(), color);
  Line(box.frontTopRight(), box.backTopRight(), color);
  Line(box.frontBottomRight(), box.backBottomRight(), color);
  Line(box.frontBottomLeft(), box.backBottomLeft(), color);
}

void Debug::DrawBox(engine::Vec3 origin, engine::Vec3 halfExtents, engine::Quaternion orientation,
                    engine::Color color) {
  DrawBox(Box(origin, halfExtents, orientation), color);
}

void Debug::DrawBoxCastBox(engine::Vec3 origin, engine::Vec3 halfExtents,
                           engine::Quaternion orientation, engine::Vec3 direction, float distance,
                           engine::Color color) {
  const Box start(origin, halfExtents, orientation);
  // The end box keeps the starting orientation, as the cast slides the box without turning it; the
  // eight lines between matching corners therefore run parallel to the direction.
  const Box end(CastCenterOnCollision(origin, direction, distance), halfExtents, orientation);
  Line(start.backBottomLeft(), end.backBottomLeft(), color);
  Line(start.backBottomRight(), end.backBottomRight(), color);
  Line(start.backTopLeft(), end.backTopLeft(), color);
  Line(start.backTopRight(), end.backTopRight(), color);
  Line(start.frontTopLeft(), end.frontTopLeft(), color);
  Line(start.frontTopRight(), end.frontTopRight(), color);
  Line(start.frontBottomLeft(), end.frontBottomLeft(), color);
  Line(start.frontBottomRight(), end.frontBottomRight(), color);
  DrawBox(start, color);
  DrawBox(end, color);
}

void Debug::DrawBoxCastOnHit(engine::Vec3 origin, engine::Vec3 halfExtents,
                             engine::Quaternion orientation, engine::Vec3 direction,
                             float hitDistance, engine::Color color) {
  DrawBox(CastCenterOnCollision(origin, direction, hitDistance), halfExtents, orientation, color);
}

engine::Vec3 Debug::CastCenterOnCollision(engine::Vec3 origin, engine::Vec3 direction,
                                          float distance) {
  const float length = direction.Length();
  // Guards the division below against a zero or nearly zero direction.
  if (length < 1e-5f) return origin;
  // Dividing by the length lets callers pass a direction of any size: (0, 0, 2) with distance 6
  // moves the point by (0, 0, 6).
  return origin + direction * (distance / length);
}

engine::Vec3 Debug::RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot,
                                           engine::Quaternion rotation) {
  return Rotate(rotation, point - pivot) + pivot;
}

}  // namespace game
