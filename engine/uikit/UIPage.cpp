/*
 * Registers UIPage as a component type and describes its mainHandler field after the base
 * component's fields.
 */
#include "engine/uikit/UIPage.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(UIPage) {}

void UIPage::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "mainHandler", mainHandler);
}

}  // namespace engine
