#include "progression/RunType.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/data/Template.h"

namespace game {

PD_REGISTER_DATA_ASSET(RunType);

void RunType::RunProperty::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "type", type);
  engine::Field(v, "value", value);
  engine::Field(v, "itemTypes", itemTypes);
  engine::Field(v, "assignedPrefabs", assignedPrefabs);
  engine::Field(v, "assignedGameObject", assignedGameObject, engine::kNoTemplate);
}

void RunType::Describe(engine::FieldVisitor& v) {
  DataAsset::Describe(v);
  engine::Field(v, "runTypeLanguageKey", runTypeLanguageKey);
  engine::Field(v, "runProperties", runProperties);
}

}  // namespace game
