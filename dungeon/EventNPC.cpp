#include "dungeon/EventNPC.h"

#include "dungeon/DungeonEvent.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "progression/RunType.h"

namespace game {

PD_REGISTER_COMPONENT(EventNPC) {}

void EventNPC::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "validForCharacters", validForCharacters);
  engine::Field(v, "invalidForRunTypes", invalidForRunTypes);
  engine::Field(v, "dungeonEvent", dungeonEvent, engine::kNoTemplate);
}

}  // namespace game
