#include "dungeon/DungeonSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(DungeonSpawner) {}

std::shared_ptr<DungeonLevel::EnemyEncounter2> DungeonSpawner::GetEnemyEncounter() {
  // TODO(floor work): draw from the zone's enemy groups of the current floor, keeping only groups
  // whose every enemy template has an empty validForCharacters, or one holding Any or the
  // chosen character.
  engine::Log::Warn("DungeonSpawner: drawing an enemy group is not available yet");
  return nullptr;
}

}  // namespace game
