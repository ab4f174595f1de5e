// The data of one zone: its floors, encounter tables, music and pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/data/DataAsset.h"
#include "items/CharacterName.h"
#include "items/Zone.h"

namespace engine {
class AudioClip;
class FieldVisitor;
class Sprite;
class Template;
}  // namespace engine

namespace game {

/// A data asset made by the designer, one per zone; the floor builder lists them and the run
/// director holds the asset of the zone being played. Shared data, except `currentFloor`, which
/// floor progression moves along the zone's floors during the run (and the run save stores).
///
/// Loading refuses an asset whose groups are empty or whose floor list holds `boss` without an
/// enemy group for the boss floor, naming the field; the floor builder relies on both.
class DungeonLevel : public engine::DataAsset {
 public:
  using Zone = game::Zone;

  /// The kinds of floor; `all` is the wildcard of encounter tables (any floor but `boss`).
  PD_NESTED_ENUM(Floor, int32_t, all = 0, intro = 1, first = 2, second = 3, third = 4, boss = 5);

  /// Whether an encounter listed for `floors` may appear on a floor of kind `current`.
  static bool AdmitsFloor(const std::vector<Floor>& floors, Floor current);

  /// One enemy group of the zone.
  struct EnemyEncounter2 {
    /// The enemy templates in the order they stand in the fight; the first is the leader, whose
    /// template name identifies a boss group.
    std::vector<std::shared_ptr<engine::Template>> enemiesInGroup;
    /// The floor kinds on which the group may appear.
    std::vector<Floor> floor;

    void Describe(engine::FieldVisitor& v);
  };

  /// One event room of the zone.
  struct EventEncounter2 {
    /// The event templates the room spawns; the first carries the event character (EventNPC).
    std::vector<std::shared_ptr<engine::Template>> eventType;
    std::vector<Floor> floor;

    void Describe(engine::FieldVisitor& v);
  };

  /// Pictures shown on consecutive background segments, in order.
  struct SpriteList {
    std::vector<std::shared_ptr<engine::Sprite>> spritesThatMustSpawnInOrder;
    std::vector<std::shared_ptr<engine::Template>> sceneryPrefabs;

    void Describe(engine::FieldVisitor& v);
  };

  /// The picture lists of the scrolling background, one list per layer of a segment.
  struct StageSprites {
    std::vector<SpriteList> ceilings, walls, floors;

    void Describe(engine::FieldVisitor& v);
  };

  /// Items kept for one character. No field holds this record; it has no effect on play.
  struct ItemList {
    CharacterName character = CharacterName::Any;
    std::vector<std::shared_ptr<engine::Template>> items;

    void Describe(engine::FieldVisitor& v);
  };

  void Describe(engine::FieldVisitor& v) override;

  /// Which zone this asset describes.
  Zone zone = Zone::dungeon;
  /// Text key of the zone's title.
  std::string name;
  /// The floor kinds of the zone in the order they are played.
  std::vector<Floor> floors;
  /// The kind of the floor being played.
  Floor currentFloor = Floor::first;
  /// The zone's music.
  std::shared_ptr<engine::AudioClip> levelSong;
  std::shared_ptr<engine::Sprite> doorSprite;
  std::shared_ptr<engine::Sprite> skySprite;
  engine::Color backgroundColor = engine::Color::White();
  StageSprites stageSprites;
  std::vector<EnemyEncounter2> enemyEncounters;
  std::vector<EventEncounter2> eventEncounters;
};

}  // namespace game
