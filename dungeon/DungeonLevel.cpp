/*
 * Reads and writes the designer's data for a zone and decides on which floors an encounter may
 * appear. The nested records describe themselves field by field, and the asset's own Describe
 * pulls them in through its lists. Checks run only while reading, so that bad data is reported at
 * load under the field at fault.
 */
#include "dungeon/DungeonLevel.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/data/Template.h"
#include "engine/render/Texture.h"

namespace game {

PD_REGISTER_DATA_ASSET(DungeonLevel);

namespace {

bool Holds(const std::vector<DungeonLevel::Floor>& floors, DungeonLevel::Floor f) {
  return std::find(floors.begin(), floors.end(), f) != floors.end();
}

}  // namespace

// A floor kind listed by name is admitted; `all` stands in for each kind except `boss`. So {all}
// admits `second` but not `boss`, {all, boss} admits both, and an empty list admits nothing.
bool DungeonLevel::AdmitsFloor(const std::vector<Floor>& floors, Floor current) {
  return Holds(floors, current) || (Holds(floors, Floor::all) && current != Floor::boss);
}

void DungeonLevel::EnemyEncounter2::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "enemiesInGroup", enemiesInGroup);
  engine::Field(v, "floor", floor);
  // Only the group itself is checked: an empty `floor` list loads without an error, but
  // AdmitsFloor then never lets the group appear.
  if (v.IsReading() && enemiesInGroup.empty())
    v.Error("enemiesInGroup", "an enemy group needs at least one enemy");
}

void DungeonLevel::EventEncounter2::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "eventType", eventType);
  engine::Field(v, "floor", floor);
  if (v.IsReading() && eventType.empty())
    v.Error("eventType", "an event room needs at least one event template");
}

void DungeonLevel::SpriteList::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "spritesThatMustSpawnInOrder", spritesThatMustSpawnInOrder);
  engine::Field(v, "sceneryPrefabs", sceneryPrefabs);
}

void DungeonLevel::StageSprites::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "ceilings", ceilings);
  engine::Field(v, "walls", walls);
  engine::Field(v, "floors", floors);
}

void DungeonLevel::ItemList::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "character", character);
  engine::Field(v, "items", items);
}

void DungeonLevel::Describe(engine::FieldVisitor& v) {
  DataAsset::Describe(v);
  engine::Field(v, "zone", zone);
  engine::Field(v, "name", name);
  engine::Field(v, "floors", floors);
  engine::Field(v, "currentFloor", currentFloor);
  engine::Field(v, "levelSong", levelSong);
  engine::Field(v, "doorSprite", doorSprite);
  engine::Field(v, "skySprite", skySprite);
  engine::Field(v, "backgroundColor", backgroundColor);
  engine::Field(v, "stageSprites", stageSprites);
  engine::Field(v, "enemyEncounters", enemyEncounters);
  engine::Field(v, "eventEncounters", eventEncounters);
  if (!v.IsReading() || !Holds(floors, Floor::boss)) return;
  // The zone's boss is drawn from these groups on its first floor.
  const bool hasBoss =
      std::any_of(enemyEncounters.begin(), enemyEncounters.end(),
                  [](const EnemyEncounter2& g) { return Holds(g.floor, Floor::boss); });
  // Holds is used instead of AdmitsFloor, with the same outcome for `boss`: a group listing only
  // `all` does not count, because the wildcard leaves out the boss floor.
  if (!hasBoss)
    v.Error("enemyEncounters",
            "the zone has a boss floor but no enemy group whose floor lists boss");
}

}  // namespace game
