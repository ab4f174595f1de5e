/*
 * Tells whether an object's graphic is to be drawn grey, judging by the effect component beside
 * it; a null object or a missing effect counts as not grey.
 */
#include "engine/ui/UIEffect.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(UIEffect) {}

bool UIEffect::GreysOut(const GameObject* object) {
  auto* e = object ? object->GetComponent<UIEffect>() : nullptr;
  return e && e->isActiveAndEnabled() && e->effectMode == UIEffectMode::Greyscale;
}

void UIEffect::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "effectMode", effectMode);
}

}  // namespace engine
