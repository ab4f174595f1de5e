// The floor builder: lays out a floor's rooms and picks their encounters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/DungeonLevel.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace game {

class GameManager;

/// One per game scene; it builds each floor from room blocks (or one boss room), puts the player
/// token at one end and the exit at the other, scatters the forge, the boss preview and the
/// extras, and fills the room events with enemy groups and events from the zone's tables. It
/// also remembers per zone which boss the boss floor holds, and finds a zone's data by zone.
/// All draws use the shared random generator, so one seed builds one floor. It dies with the
/// scene.
///
/// Missing designer pieces never stop a build: a block without an edge room open to the side it
/// must join gets no corridor there, a zone without a boss group chooses no boss, a missing
/// template is not placed; each is logged. Loading refuses such data first (the content check
/// names the file and field).
class DungeonSpawner : public engine::Component {
 public:
  /// One fact the builder remembers for the current zone.
  struct DungeonProperty {
    PD_NESTED_ENUM(Type, int32_t, chosenBoss = 0, forgesSpawned = 1);

    Type type = Type::chosenBoss;
    int32_t value = 0;
    std::string text;

    void Describe(engine::FieldVisitor& v);
  };
  using EnemyEncounter2 = DungeonLevel::EnemyEncounter2;

  /// Whether the template's root object (a nested template read as its own root) carries a
  /// component of the type, read from the template without building it.
  static bool RootCarries(const engine::Template& t, const std::string& componentType);
  using EventEncounter2 = DungeonLevel::EventEncounter2;

  /// Builds the new floor of the current zone and floor kind over seven fixed steps (six on a boss
  /// floor). `zoneNumber` is the run director's zone counter: the third zone (2) takes a final
  /// boss layout, later zones switch off the last two children of their boss room.
  engine::Routine SpawnChambers(int zoneNumber);
  /// Forgets the zone's properties (a new zone chooses its own boss).
  void ClearProperties();
  std::string GetDungeonPropertyString(DungeonProperty::Type type) const;
  void SetDungeonPropertyString(DungeonProperty::Type type, const std::string& text);
  /// -1 when there is no property of that type.
  int GetDungeonPropertyValue(DungeonProperty::Type type) const;
  void SetDungeonPropertyValue(DungeonProperty::Type type, int num);
  void AddDungeonPropertyValue(DungeonProperty::Type type, int num);
  /// The zone data of `zone`, or null.
  std::shared_ptr<DungeonLevel> GetDungeonLevel(DungeonLevel::Zone zone) const;

  /// Waits two fixed steps, fills every event, then picks every room's picture.
  engine::Routine SetAllRoomSpritesAndEncounters();
  /// Gives every enemy event a group (distinct while the floor has enough) and every empty chance
  /// or publisher event an event encounter.
  void SetAllEncounters();
  /// An enemy group for the current floor, avoiding groups used on it; on the boss floor the
  /// chosen boss when it is admitted. Null only when the zone has no groups (or no zone is set).
  const EnemyEncounter2* GetEnemyEncounter();
  /// An event room for the current floor; null only when the zone has none.
  const EventEncounter2* GetEventEncounter();
  /// The zone's groups admitted on the current floor for the played character, minus `exclusion`.
  std::vector<const EnemyEncounter2*> GetAllPossibleEnemyEncounters(
      const std::vector<const EnemyEncounter2*>& exclusion) const;
  /// A room without children, drawn uniformly; null when none is free.
  engine::Transform* ChooseRandomRoom() const;
  /// Puts the token on the object tagged "PlayerSpawn" (at z -1) and destroys the marker.
  void FindSpawn();

  void Describe(engine::FieldVisitor& v) override;

  std::vector<DungeonProperty> dungeonProperties;
  engine::Ref<engine::Transform> roomsParent;
  engine::Ref<engine::GameObject> player;
  std::vector<std::shared_ptr<engine::Template>> dungeonRoomBlockPrefabs;
  std::vector<std::shared_ptr<engine::Template>> dungeonBossRoomsPrefabs;
  std::vector<std::shared_ptr<engine::Template>> dungeonFinalBossRoomsPrefabs;
  std::shared_ptr<engine::Template> dungeonExitPrefab;
  std::shared_ptr<engine::Template> theEndVariant;
  std::shared_ptr<engine::Template> toteChest, toteStore, cr8Chest;
  std::shared_ptr<engine::Template> forge;
  std::shared_ptr<engine::Template> vision;
  std::vector<std::shared_ptr<DungeonLevel>> dungeonLevels;
  /// Enemy groups given out on the current floor.
  std::vector<const EnemyEncounter2*> usedEnemyEncounters;

 private:
  DungeonLevel* Level() const;
  /// When loading: reports the designer pieces the builder can't use, naming the field.
  void CheckPieces(engine::FieldVisitor& v) const;
  void PlaceInRoom(const std::shared_ptr<engine::Template>& what, engine::Transform* room,
                   const char* label);
  void PlaceToken(engine::Transform* room);
  void ChooseBoss(const DungeonLevel& level);
  void PlaceExtras();
};

}  // namespace game
