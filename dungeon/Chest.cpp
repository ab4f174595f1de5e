#include "dungeon/Chest.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(Chest) {}

void Chest::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "type", type);
}

const engine::EnumInfo& EnumInfoOf(Chest::Type*) {
  static const engine::EnumInfo info{{{"standard", 0}, {"carving", 1}, {"components", 2}}};
  return info;
}

}  // namespace game
