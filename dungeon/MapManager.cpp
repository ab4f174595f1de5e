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

const engine::EnumInfo& EnumInfoOf(MapManager::MapMode*) {
  static const engine::EnumInfo info{{{"move", 0}, {"createRoom", 1}}};
  return info;
}

}  // namespace game
