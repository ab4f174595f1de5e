#include "dungeon/MapManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(MapManager) {}

void MapManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "mapMode", mapMode, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
