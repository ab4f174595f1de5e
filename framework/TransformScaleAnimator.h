// Tweens its object's local scale in and out.
#pragma once

#include "engine/core/Math.h"
#include "framework/TransformAnimator.h"

namespace game {

/// The fade-in and fade-out values are local scales (all zero by default).
class TransformScaleAnimator final : public TransformAnimator<engine::Vec3> {
 public:
  engine::Vec3 _fadeInFromScale;
  engine::Vec3 _fadeInToScale;
  engine::Vec3 _fadeOutFromScale;
  engine::Vec3 _fadeOutToScale;

  void Describe(engine::FieldVisitor& v) override;

 protected:
  engine::Vec3 FadeInFrom() const override { return _fadeInFromScale; }
  engine::Vec3 FadeInTo() const override { return _fadeInToScale; }
  engine::Vec3 FadeOutFrom() const override { return _fadeOutFromScale; }
  engine::Vec3 FadeOutTo() const override { return _fadeOutToScale; }
  void Write(const engine::Vec3& value) override;
};

}  // namespace game
