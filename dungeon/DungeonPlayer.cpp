#include "dungeon/DungeonPlayer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(DungeonPlayer) {}

engine::Routine DungeonPlayer::WalkIntoEvent() {
  // TODO(map travel work): the walk into the room's event.
  co_return;
}

void DungeonPlayer::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "isMoving", isMoving, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
