/*
 * Applies the tweened rotation to the object's transform, in world space and not relative to the
 * parent, and lists the fields that set it.
 */
#include "framework/TransformRotationAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(TransformRotationAnimator) {}

void TransformRotationAnimator::Write(const float& value) { transform()->SetRotation(value); }

void TransformRotationAnimator::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "_fadeInFromRotation", _fadeInFromRotation);
  Field(v, "_fadeInToRotation", _fadeInToRotation);
  Field(v, "_fadeOutFromRotation", _fadeOutFromRotation);
  Field(v, "_fadeOutToRotation", _fadeOutToRotation);
  // The times are visited last, after the four rotations.
  DescribeTimes(v);
}

}  // namespace game
