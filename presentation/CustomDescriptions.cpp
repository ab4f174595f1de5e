/*
 * Registers the component and lists its saved fields by name, for the list itself and for each
 * entry in it.
 */
#include "presentation/CustomDescriptions.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/TextKeyField.h"

namespace game {

namespace {
// Only `description` is declared as a text key here; `triggerName` may hold a single character
// that stands for none.
const engine::TextKeyField kLineKey{"CustomDescriptions", "descriptions/*/description"};
}  // namespace

PD_REGISTER_COMPONENT(CustomDescriptions) {}

void CustomDescriptions::Description::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "trigger", trigger);
  engine::Field(v, "triggerName", triggerName);
  engine::Field(v, "description", description);
  engine::Field(v, "value", value);
  engine::Field(v, "requireCertainRotation", requireCertainRotation);
  engine::Field(v, "zRotation", zRotation);
}

void CustomDescriptions::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "descriptions", descriptions);
}

}  // namespace game
