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

}  // namespace game
