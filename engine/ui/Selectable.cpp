/*
 * Decides whether a control may react now from its own flag, its component state and the canvas
 * groups above it, and exposes the flag as a field.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

PD_REGISTER_COMPONENT(Selectable) {}

bool Selectable::IsInteractable() const {
  return interactable && !IsDestroyed() && isActiveAndEnabled() &&
         CanvasGroup::IsInteractable(gameObject());
}

void Selectable::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "interactable", interactable);
}

}  // namespace engine
