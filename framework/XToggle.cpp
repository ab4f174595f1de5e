/*
 * Keeps an on/off state and shows the object that matches it; clicks only reach the stored
 * callback.
 */
#include "framework/XToggle.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(XToggle) {}

void XToggle::Toggle(bool isOn) {
  // The two objects are first matched to the state here, so until the first call they stay as the
  // template left them. Calling this does not run the callback.
  _isOn = isOn;
  if (engine::GameObject* on = On.Get()) on->SetActive(isOn);
  if (engine::GameObject* off = Off.Get()) off->SetActive(!isOn);
}

void XToggle::OnPointerClick(engine::PointerEventData&) {
  if (_onSoundClick) _onSoundClick();
}

void XToggle::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "On", On);
  Field(v, "Off", Off);
}

}  // namespace game
