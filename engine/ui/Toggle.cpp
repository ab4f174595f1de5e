/*
 * Holds an on/off state and keeps its graphic and its group in step with it. Clicks and code both
 * pass through SetIsOn, which settles the state with the group before showing and reporting it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

PD_REGISTER_COMPONENT(Toggle) { TypeRegistry::Base(typeid(Toggle), typeid(Selectable)); }

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the group is asked, so AnyTogglesOn counts the new state and the members this
  // toggle displaces are not refused.
  isOn_ = on;
  ToggleGroup* g = group.Get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this);
    }
  }
  ShowGraphic();
  // A refused switch-off has set isOn_ back to true, so nothing is reported.
  if (isOn_ == on) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "isOn", isOn_);
  Field(v, "group", group);
  Field(v, "graphic", graphic);
  Field(v, "onValueChanged", onValueChanged);
}

}  // namespace engine
