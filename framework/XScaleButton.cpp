/*
 * Both pointer events feed one helper, which finishes the running scale tween and starts a new one
 * towards a fixed size.
 */
#include "framework/XScaleButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

PD_REGISTER_COMPONENT(XScaleButton) {}

void XScaleButton::OnDestroy() {
  tweener.Kill();
  XWrapButton::OnDestroy();
}

void XScaleButton::ScaleTo(float to, float duration) {
  // Completing, not killing, makes the next tween start from a full end value: with the defaults,
  // an early release jumps to 1.05 and then shrinks to 1.
  tweener.Complete();
  // The goal is an absolute scale, not a factor of the object's own: an object scaled to 2 goes to
  // 1.05 on press.
  tweener = engine::TweenScale(transform(), to, duration);
  tweener.SetUpdate(true);
}

void XScaleButton::OnPointerDown(engine::PointerEventData&) {
  engine::Log::Info("---> OnPointerDown");
  ScaleTo(ScaleDown, DurationDown);
}

void XScaleButton::OnPointerUp(engine::PointerEventData&) { ScaleTo(ScaleUp, DurationUp); }

void XScaleButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "AudioName", AudioName);
  Field(v, "ScaleDown", ScaleDown);
  Field(v, "DurationDown", DurationDown);
  Field(v, "EaseDown", EaseDown);
  Field(v, "ScaleUp", ScaleUp);
  Field(v, "DurationUp", DurationUp);
  Field(v, "EaseUp", EaseUp);
}

}  // namespace game
