// Tweens its object's local position in and out.
#pragma once

#include "engine/core/Math.h"
#include "framework/TransformAnimator.h"

namespace game {

/// The fade-in and fade-out values are local positions (all zero by default).
class TransformLocalPositionAnimator final : public TransformAnimator<engine::Vec3> {
 public:
  engine::Vec3 _fadeInFromPosition;
  engine::Vec3 _fadeInToPosition;
  engine::Vec3 _fadeOutFromPosition;
  engine::Vec3 _fadeOutToPosition;

  void Describe(engine::FieldVisitor& v) override;

 protected:
  engine::Vec3 FadeInFrom() const override { return _fadeInFromPosition; }
  engine::Vec3 FadeInTo() const override { return _fadeInToPosition; }
  engine::Vec3 FadeOutFrom() const override { return _fadeOutFromPosition; }
  engine::Vec3 FadeOutTo() const override { return _fadeOutToPosition; }
  void Write(const engine::Vec3& value) override;
};

}  // namespace game
