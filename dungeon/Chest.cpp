#include "dungeon/Chest.h"

#include "dungeon/DungeonEvent.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(Chest) {}

void Chest::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "type", type);
  engine::Field(v, "isOpen", isOpen, engine::kNoTemplate);
  engine::Field(v, "dungeonEvent", dungeonEvent, engine::kNoTemplate);
}

}  // namespace game
