/*
 * Registers the line group component and hands its header label and line template to a field
 * visitor by name, after the base class's own fields.
 */
#include "presentation/CardEffectProperty.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Template.h"
#include "engine/text/Label.h"

namespace game {

PD_REGISTER_COMPONENT(CardEffectProperty) {}

void CardEffectProperty::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "triggerText", triggerText);
  engine::Field(v, "cardPropertyPrefab", cardPropertyPrefab);
}

}  // namespace game
