/*
 * Lists the fields of a run variant and its modifiers for the engine's field visitor, and copies
 * single modifiers for use in a run.
 */
#include "progression/RunType.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/data/Template.h"
#include "engine/data/TextKeyField.h"

namespace game {

PD_REGISTER_DATA_ASSET(RunType);

void RunType::RunProperty::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "type", type);
  engine::Field(v, "value", value);
  engine::Field(v, "itemTypes", itemTypes);
  engine::Field(v, "assignedPrefabs", assignedPrefabs);
  engine::Field(v, "assignedGameObject", assignedGameObject, engine::kNoTemplate);
}

// The target keeps its own vectors, so changing its lists leaves `other` alone, but the templates
// behind the shared pointers are not duplicated. The instances are cleared rather than copied,
// since they belong to the modifier that placed them; this also drops references left in a reused
// target.
void RunType::RunProperty::Clone(const RunProperty& other) {
  type = other.type;
  value = other.value;
  itemTypes = other.itemTypes;
  assignedPrefabs = other.assignedPrefabs;
  assignedGameObject.clear();
}

// Text keys the content gives it; --check-content looks each one up in the text table.
const engine::TextKeyField kRunTypeNameKey{"RunType", "runTypeLanguageKey"};

void RunType::Describe(engine::FieldVisitor& v) {
  DataAsset::Describe(v);
  engine::Field(v, "ID", ID);
  engine::Field(v, "runTypeLanguageKey", runTypeLanguageKey);
  engine::Field(v, "requiredToUnlock", requiredToUnlock);
  engine::Field(v, "validForCharacters", validForCharacters);
  // The list holds shared pointers, so copying it alone would still share each modifier; Clone is
  // what separates them.
  engine::Field(v, "runProperties", runProperties);
}

}  // namespace game
