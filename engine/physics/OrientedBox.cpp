#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The unit vector at `degrees`. Quarter turns are exact: the float sine of 90 degrees is not 0,
// and that stray 4e-8 would tilt every rotated item off the cell lattice.
Vec2 UnitAt(float degrees) {
  double a = std::fmod(static_cast<double>(degrees), 360.0);
  if (a < 0) a += 360.0;
  if (a == 0.0) return {1, 0};
  if (a == 90.0) return {0, 1};
  if (a == 180.0) return {-1, 0};
  if (a == 270.0) return {0, -1};
  double r = a * (3.14159265358979323846 / 180.0);
  return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
}

}  // namespace

OrientedBox OrientedBox::FromAngle(Vec2 center, Vec2 size, float degrees) {
  OrientedBox b;
  b.center = center;
  b.axisX = UnitAt(degrees);
  b.axisY = {-b.axisX.y, b.axisX.x};
  b.halfSize = {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
  return b;
}

bool OrientedBox::IsFinite() const {
  return Finite(center) && Finite(axisX) && Finite(axisY) && Finite(halfSize);
}

std::array<Vec2, 4> OrientedBox::Corners() const {
  Vec2 ex = axisX * halfSize.x, ey = axisY * halfSize.y;
  return {center - ex - ey, center + ex - ey, center + ex + ey, center - ex + ey};
}

Rect OrientedBox::Bounds() const {
  float rx = halfSize.x * std::abs(axisX.x) + halfSize.y * std::abs(axisY.x);
  float ry = halfSize.x * std::abs(axisX.y) + halfSize.y * std::abs(axisY.y);
  return {center.x - rx, center.y - ry, 2 * rx, 2 * ry};
}

float OrientedBox::Radius(Vec2 axis) const {
  return halfSize.x * std::abs(axisX.Dot(axis)) + halfSize.y * std::abs(axisY.Dot(axis));
}

bool OrientedBox::Contains(Vec2 point) const {
  Vec2 rel = point - center;
  return std::abs(rel.Dot(axisX)) <= halfSize.x && std::abs(rel.Dot(axisY)) <= halfSize.y;
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
  Vec2 d = other.center - center;
  const Vec2 axes[4] = {axisX, axisY, other.axisX, other.axisY};
  for (Vec2 n : axes)
    if (!(std::abs(d.Dot(n)) <= Radius(n) + other.Radius(n))) return false;
  return true;
}

Vec2 OrientedBox::ClosestPoint(Vec2 point) const {
  Vec2 rel = point - center;
  float x = std::clamp(rel.Dot(axisX), -halfSize.x, halfSize.x);
  float y = std::clamp(rel.Dot(axisY), -halfSize.y, halfSize.y);
  return center + axisX * x + axisY * y;
}

bool OrientedBox::Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance,
                          Vec2& normal) const {
  if (Contains(origin)) {
    distance = 0;
    normal = -direction;
    return true;
  }
  Vec2 rel = origin - center;
  const Vec2 axes[2] = {axisX, axisY};
  const float half[2] = {halfSize.x, halfSize.y};
  float enter = -kInf, exit = kInf;
  Vec2 enterNormal;
  for (int i = 0; i < 2; ++i) {
    float o = rel.Dot(axes[i]), d = direction.Dot(axes[i]);
    if (d == 0) {
      if (std::abs(o) > half[i]) return false;
      continue;
    }
    // Crossing the face at -half first means entering through it; its outward normal is -axis.
    float tNeg = (-half[i] - o) / d, tPos = (half[i] - o) / d;
    Vec2 n = -axes[i];
    if (tNeg > tPos) {
      std::swap(tNeg, tPos);
      n = axes[i];
    }
    if (tNeg > enter) {
      enter = tNeg;
      enterNormal = n;
    }
    exit = std::min(exit, tPos);
  }
  if (!(enter <= exit) || enter < 0 || enter > maxDistance) return false;
  distance = enter;
  normal = enterNormal;
  return true;
}

bool OrientedBox::Sweep(const OrientedBox& target, Vec2 direction, float maxDistance,
                        SweepHit& hit) const {
  // Separating axes, each turned into the span of travel over which the shadows overlap; the
  // boxes meet exactly while every span holds, so the first contact is the latest span start.
  Vec2 d = target.center - center;
  const Vec2 axes[4] = {axisX, axisY, target.axisX, target.axisY};
  float enter = -kInf, exit = kInf;
  Vec2 enterNormal;
  for (Vec2 n : axes) {
    float gap = d.Dot(n), reach = Radius(n) + target.Radius(n), s = direction.Dot(n);
    if (s == 0) {
      if (!(std::abs(gap) <= reach)) return false;
      continue;
    }
    float t0 = (gap - reach) / s, t1 = (gap + reach) / s;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterNormal = s > 0 ? -n : n;
    }
    exit = std::min(exit, t1);
  }
  if (!(enter <= exit) || exit < 0 || enter > maxDistance) return false;
  if (enter <= 0) {
    hit.distance = 0;
    hit.normal = -direction;
    hit.point = target.ClosestPoint(center);
    return true;
  }
  hit.distance = enter;
  hit.normal = enterNormal;

  // The contact lies on the plane across the entering axis: take the features of both boxes on
  // that plane (a corner or an edge each) and the middle of their shared stretch.
  OrientedBox moved = *this;
  moved.center += direction * enter;
  Vec2 n = enterNormal, tangent{-n.y, n.x};
  auto a = moved.Corners(), b = target.Corners();
  float minA = kInf, maxB = -kInf;
  for (Vec2 c : a) minA = std::min(minA, c.Dot(n));
  for (Vec2 c : b) maxB = std::max(maxB, c.Dot(n));
  float eps =
      1e-4f * (1 + std::max({halfSize.x, halfSize.y, target.halfSize.x, target.halfSize.y}));
  float a0 = kInf, a1 = -kInf, b0 = kInf, b1 = -kInf;
  for (Vec2 c : a)
    if (c.Dot(n) <= minA + eps) {
      a0 = std::min(a0, c.Dot(tangent));
      a1 = std::max(a1, c.Dot(tangent));
    }
  for (Vec2 c : b)
    if (c.Dot(n) >= maxB - eps) {
      b0 = std::min(b0, c.Dot(tangent));
      b1 = std::max(b1, c.Dot(tangent));
    }
  float mid = (std::max(a0, b0) + std::min(a1, b1)) * 0.5f;
  hit.point = n * ((minA + maxB) * 0.5f) + tangent * mid;
  return true;
}

}  // namespace engine
