// The data of one zone: its floors, encounter tables and music.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/data/DataAsset.h"
#include "items/Zone.h"

namespace engine {
class AudioClip;
class FieldVisitor;
class Template;
}  // namespace engine

namespace game {

/// A data asset made by the designer, one per zone; the run director holds the asset of the
/// zone being played. Shared data, except `currentFloor`, which floor progression moves along
/// the zone's floors during the run (and the run save stores).
class DungeonLevel : public engine::DataAsset {
 public:
  using Zone = game::Zone;

  /// The kinds of floor; `all` is the wildcard of encounter tables (any floor but `boss`).
  PD_NESTED_ENUM(Floor, int32_t, all = 0, intro = 1, first = 2, second = 3, third = 4, boss = 5);

  /// One enemy group of the zone.
  struct EnemyEncounter2 {
    /// The enemy templates in the order they stand in the fight; the first is the leader.
    std::vector<std::shared_ptr<engine::Template>> enemiesInGroup;
    // TODO(floor work): `floor`, the floor kinds on which the group may appear.

    void Describe(engine::FieldVisitor& v);
  };

  void Describe(engine::FieldVisitor& v) override;

  /// Which zone this asset describes.
  Zone zone = Zone::dungeon;
  /// The kind of the floor being played.
  Floor currentFloor = Floor::first;
  /// The zone's music.
  std::shared_ptr<engine::AudioClip> levelSong;
};

}  // namespace game
