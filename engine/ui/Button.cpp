/*
 * Invokes onClick for a left click while the control is interactable and ignores other clicks;
 * Describe visits the inherited Selectable fields before the event.
 */
#include "engine/ui/Button.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(Button) { TypeRegistry::Base(typeid(Button), typeid(Selectable)); }

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "onClick", onClick);
}

}  // namespace engine
