/*
 * Registers Mask as a component type and exposes its one setting, showMaskGraphic, to field
 * visitors after the base's fields.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(Mask) {}

void Mask::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
