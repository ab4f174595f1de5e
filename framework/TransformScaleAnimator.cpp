/*
 * Applies the tweened scale to the object's transform, relative to its parent, and lists the
 * fields that set it.
 */
#include "framework/TransformScaleAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(TransformScaleAnimator) {}

void TransformScaleAnimator::Write(const engine::Vec3& value) { transform()->SetLocalScale(value); }

void TransformScaleAnimator::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "_fadeInFromScale", _fadeInFromScale);
  Field(v, "_fadeInToScale", _fadeInToScale);
  Field(v, "_fadeOutFromScale", _fadeOutFromScale);
  Field(v, "_fadeOutToScale", _fadeOutToScale);
  // The times are visited last, after the four scales.
  DescribeTimes(v);
}

}  // namespace game
