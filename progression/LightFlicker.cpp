/*
 * Swings a timer between two ends, turns it into two tilt angles and shows those as a squashed
 * scale, measured from the scale captured at the first frame.
 */
#include "progression/LightFlicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/GlobalLight2D.h"

namespace game {

PD_REGISTER_COMPONENT(LightFlicker) {}

namespace {
// The editor's lerp: t is held to [0, 1].
float Lerp(engine::Vec2 range, float t) {
  // The timer overshoots its ends by part of a frame, so without this hold the tilt would leave
  // its range.
  t = std::clamp(t, 0.0f, 1.0f);
  return range.x + (range.y - range.x) * t;
}
}  // namespace

void LightFlicker::OnFirstFrame() {
  light2D = gameObject()->GetComponent<engine::GlobalLight2D>();
  baseScale_ = transform()->localScale();
}

void LightFlicker::OnFrame() {
  const float dt = engine::Time::deltaTime();
  ct += goingUp ? dt : -dt;
  if (ct >= time)
    goingUp = false;
  else if (ct <= 0)
    goingUp = true;
  // With `time` 1, `ct` 0.5 and `flickAmountX` (0, 60), t is 0.5, the x tilt 30 degrees and the
  // height 0.87 of the base. A `time` of 0 gives t = 0 instead of a division by zero.
  const float t = time > 0 ? ct / time : 0;
  euler_ = {Lerp(flickAmountX, t), Lerp(flickAmountY, t), 0};
  transform()->SetLocalScale({baseScale_.x * std::cos(euler_.y * engine::kDeg2Rad),
                              baseScale_.y * std::cos(euler_.x * engine::kDeg2Rad), baseScale_.z});
}

void LightFlicker::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "light2D", light2D);
  engine::Field(v, "flickAmountX", flickAmountX);
  engine::Field(v, "flickAmountY", flickAmountY);
  engine::Field(v, "time", time);
  engine::Field(v, "goingUp", goingUp);
  engine::Field(v, "ct", ct);
}

}  // namespace game
