#include "framework/XScaleButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/ServiceCore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/IAudio.h"

namespace game {

PD_REGISTER_COMPONENT(XScaleButton) {}

void XScaleButton::OnCreate() {
  if (engine::ServiceCore* core = engine::ServiceCore::Main()) _audio = core->Get<IAudio>();
  _target_btn = gameObject()->GetComponent<engine::Button>();
  if (_target_btn) _clickListener = _target_btn->onClick.AddListener([this] { _onClick.Invoke(); });
}

void XScaleButton::OnDestroy() {
  tweener.Kill();
  if (_target_btn && !_target_btn->IsDestroyed())
    _target_btn->onClick.RemoveListener(_clickListener);
  _target_btn = nullptr;
  _audio = nullptr;
}

bool XScaleButton::Interactable() const { return _target_btn && _target_btn->interactable; }

void XScaleButton::SetInteractable(bool on) {
  if (_target_btn) _target_btn->interactable = on;
}

void XScaleButton::ScaleTo(float to, float duration) {
  tweener.Complete();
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
