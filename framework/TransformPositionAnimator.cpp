/*
 * Applies animated values through SetPosition, where TransformMoveTween uses SetLocalPosition, and
 * describes the four end points followed by the fade times and eases.
 */
#include "framework/TransformPositionAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(TransformPositionAnimator) {}

void TransformPositionAnimator::Write(const engine::Vec3& value) {
  transform()->SetPosition(value);
}

void TransformPositionAnimator::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "_fadeInFromPosition", _fadeInFromPosition);
  Field(v, "_fadeInToPosition", _fadeInToPosition);
  Field(v, "_fadeOutFromPosition", _fadeOutFromPosition);
  Field(v, "_fadeOutToPosition", _fadeOutToPosition);
  DescribeTimes(v);
}

}  // namespace game
