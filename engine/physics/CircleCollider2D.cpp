/*
 * Holds a circle's collision settings as loadable fields, checks them on reading and scales the
 * radius to world units; the contact solving is done elsewhere.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(CircleCollider2D) {}

float CircleCollider2D::WorldRadius() const {
  Vec3 s = transform()->lossyScale();
  // The larger magnitude keeps the shape round: radius 0.5 under scale (2, -3) gives 1.5.
  return radius * std::max(std::abs(s.x), std::abs(s.y));
}

void CircleCollider2D::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "radius", radius);
  Field(v, "bounciness", bounciness);
  Field(v, "friction", friction);
  Field(v, "collisionMask", collisionMask);
  if (v.IsReading()) {
    // The comparisons are negated so that NaN, which fails every comparison, is reported too.
    if (!(radius >= 0) || !std::isfinite(radius)) v.Error("radius", "a radius is 0 or more");
    if (!(bounciness >= 0 && bounciness <= 1)) v.Error("bounciness", "expected 0 to 1");
    if (!(friction >= 0) || !std::isfinite(friction))
      v.Error("friction", "a friction is 0 or more");
  }
}

}  // namespace engine
