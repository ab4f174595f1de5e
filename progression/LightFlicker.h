// A light of the title that sways back and forth.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class FieldVisitor;
class GlobalLight2D;
}  // namespace engine

namespace game {

/// A title decoration placed in the scene. Each frame `ct` moves by the frame time, up while
/// `goingUp` and down otherwise; on reaching `time` it turns down, on reaching 0 it turns up. The
/// object's tilt becomes (lerp of `flickAmountX` by ct / time, lerp of `flickAmountY` by the same,
/// 0) in degrees about x and y (eulerAngles). The engine draws flat in the xy plane, so a tilt
/// shows as the object seen edge-on: its height shrinks by cos(x tilt) and its width by cos(y
/// tilt) from the scale it had at its first frame. At the first frame it also takes the light on
/// its object, if any.
class LightFlicker : public engine::Component {
 public:
  engine::Ref<engine::GlobalLight2D> light2D;
  /// From and to, in degrees.
  engine::Vec2 flickAmountX{0, 0};
  engine::Vec2 flickAmountY{0, 0};
  float time = 1;
  bool goingUp = true;
  float ct = 0;

  /// The tilt worked out in the last frame (degrees about x, y and z).
  engine::Vec3 eulerAngles() const { return euler_; }

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Vec3 baseScale_{1, 1, 1};
  engine::Vec3 euler_{0, 0, 0};
};

}  // namespace game
