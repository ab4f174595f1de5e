/*
 * Moves the object down on press and back on release, both measured from one resting position
 * stored at the first frame. Each event stops the tweens on the transform before starting its own,
 * so the two directions never pull against each other.
 */
#include "framework/XFallButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

PD_REGISTER_COMPONENT(XFallButton) {}

void XFallButton::OnFirstFrame() { _origin = transform()->localPosition(); }

void XFallButton::OnPointerDown(engine::PointerEventData&) {
  engine::KillTweens(transform());
  engine::Vec3 to = transform()->localPosition();
  // Counted from the resting y, not the current one, so quick presses do not add up: with a rest
  // of 100 and MoveY of -4 the goal is 96, even if the press comes at 98. x and z keep their
  // present values.
  to.y = _origin.y + MoveY;
  _down = engine::TweenLocalMove(transform(), to, DurationDown);
  _down.SetEase(EaseDown);
}

void XFallButton::OnPointerUp(engine::PointerEventData&) {
  engine::KillTweens(transform());
  engine::Vec3 to = transform()->localPosition();
  to.y = _origin.y;
  _up = engine::TweenLocalMove(transform(), to, DurationUp);
  _up.SetEase(EaseUp);
}

void XFallButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "AudioName", AudioName);
  Field(v, "MoveY", MoveY);
  Field(v, "DurationDown", DurationDown);
  Field(v, "EaseDown", EaseDown);
  Field(v, "DurationUp", DurationUp);
  Field(v, "EaseUp", EaseUp);
  Field(v, "FadeColor", FadeColor);
}

}  // namespace game
