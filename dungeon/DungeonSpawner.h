// The floor builder: lays out a floor's rooms and picks their encounters.
#pragma once

#include <memory>

#include "dungeon/DungeonLevel.h"
#include "engine/core/Component.h"

namespace game {

/// One per game scene; it builds each floor from room blocks and fills the rooms with enemy
/// groups and events from the zone's tables. It dies with the scene.
///
/// TODO(floor work): floor generation, which also places the attached templates of every grid
/// item carrying the item status effect `spawnsEvent` as events in random rooms.
class DungeonSpawner : public engine::Component {
 public:
  /// Is to give an enemy group for the current floor, possible for the chosen character. Not
  /// available yet (the floor builder has no zone tables): logs so and returns null.
  std::shared_ptr<DungeonLevel::EnemyEncounter2> GetEnemyEncounter();
};

}  // namespace game
