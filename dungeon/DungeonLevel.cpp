#include "dungeon/DungeonLevel.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/data/Template.h"

namespace game {

PD_REGISTER_DATA_ASSET(DungeonLevel);

void DungeonLevel::EnemyEncounter2::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "enemiesInGroup", enemiesInGroup);
}

void DungeonLevel::Describe(engine::FieldVisitor& v) {
  DataAsset::Describe(v);
  engine::Field(v, "zone", zone);
  engine::Field(v, "currentFloor", currentFloor);
  engine::Field(v, "levelSong", levelSong);
}

}  // namespace game
