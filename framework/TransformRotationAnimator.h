// Tweens its object's world rotation in and out.
#pragma once

#include "engine/core/Math.h"
#include "framework/TransformAnimator.h"

namespace game {

/// The fade-in and fade-out values are world rotations, in degrees about the view axis (all 0, no
/// turn, by default).
class TransformRotationAnimator final : public TransformAnimator<float> {
 public:
  float _fadeInFromRotation = 0;
  float _fadeInToRotation = 0;
  float _fadeOutFromRotation = 0;
  float _fadeOutToRotation = 0;

  void Describe(engine::FieldVisitor& v) override;

 protected:
  float FadeInFrom() const override { return _fadeInFromRotation; }
  float FadeInTo() const override { return _fadeInToRotation; }
  float FadeOutFrom() const override { return _fadeOutFromRotation; }
  float FadeOutTo() const override { return _fadeOutToRotation; }
  void Write(const float& value) override;
};

}  // namespace game
