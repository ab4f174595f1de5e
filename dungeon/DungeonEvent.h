// The event of a map room and its memory of what happened there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
}  // namespace engine

namespace game {

class GameFlowManager;
class GameManager;

/// The first child of every map room that holds something (enemies, a chest, a store, a random
/// event, doors...). Placed by the floor builder from templates and saved with the run; its
/// properties remember what happened (finished, gold cost, items sold to a store, ...). It
/// dies with its room.
class DungeonEvent : public engine::Component {
 public:
  /// The kind of event.
  PD_NESTED_ENUM(DungeonEventType, int32_t, Enemy = 0, Elite = 1, Chest = 2, Store = 3, Chance = 4,
                 Lock = 5, Exit = 6, Healer = 7, EventNoNPC = 8, ExitAlternate = 9, Shambler = 10,
                 AD = 11);

  /// One remembered fact of the event.
  struct EventProperty {
    PD_NESTED_ENUM(Type, int32_t, finished = 0, cost = 1, boughtItems = 2, mimic = 3,
                   randomSeed = 4);

    Type type = Type::finished;
    int32_t value = 0;
    std::vector<int32_t> values;

    void Describe(engine::FieldVisitor& v);
  };

  /// The local height at which exit doors stand.
  static constexpr float DUNGEON_Y = -3.6f;

  /// The first property of that type, or null.
  EventProperty* GetEventProperty(EventProperty::Type type);
  /// The value of the first property of that type, -1 when there is none.
  int GetEventPropertyValue(EventProperty::Type type) const;
  /// Adds `value` to the first property of that type, or appends a new property with it.
  void AddEventProperty(EventProperty::Type type, int value);
  /// Replaces the `values` of the first property of that type, or appends a new property (value 0).
  void AddEventProperty(EventProperty::Type type, const std::vector<int32_t>& values);
  /// Removes every property of that type.
  void RemoveEventProperty(EventProperty::Type type);
  /// Marks the event as over.
  void FinishEvent();
  /// Whether the event carries the property `finished`.
  bool IsFinished() const;
  /// Plays the event when the player token arrives in its room: an enemy group (`Enemy`,
  /// `Shambler`) is placed beside the player figure, two units apart from the run director's spawn
  /// point, and the combat starts; figures (chest, store, event people, healers, publisher rooms)
  /// and exit doors are placed in a row left of the spawn point and linked to this event; a locked
  /// door or an event without a figure opens one of its panels drawn at random. `Elite` and
  /// `ExitAlternate` play nothing.
  void Play();
  /// Parks offered items under the event (deactivated) so that a later visit or a reload finds
  /// them again; destroyed items are left out.
  void StoreItems(const std::vector<engine::GameObject*>& items);
  /// Activates and hands out the parked items in child order; false (and an empty list) when there
  /// are none. The items stay under the event until their user moves them.
  bool GetItems(std::vector<engine::GameObject*>& items);
  /// Destroys every child of the event.
  void ClearItems();
  /// Places an enemy group beside the player figure (under its parent): two units apart from the
  /// run director's spawn point, the first nearest, feet on the floor line. Starts no combat.
  static void PlaceEnemyGroup(const std::vector<std::shared_ptr<engine::Template>>& group);

  void Describe(engine::FieldVisitor& v) override;

  /// When longer than one character, the room's preview shows this key's text instead.
  std::string mapTextOverrideKey;
  /// The token may walk through the room.
  bool passable = false;
  DungeonEventType dungeonEventType = DungeonEventType::Enemy;
  /// What Play brings into the scene: enemy templates, figures, doors or event panels; the floor
  /// builder sets it for enemy events and for empty chance and publisher events.
  std::vector<std::shared_ptr<engine::Template>> itemsToSpawn;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GameFlowManager> gameFlowManager;
  /// The event's memory, in the order the properties were added.
  std::vector<EventProperty> eventProperties;
  /// Of an exit event: handed to its doors; the run director chooses the next zone by it.
  int32_t doorNumber = 0;

 protected:
  void OnFirstFrame() override;

 private:
  std::vector<engine::GameObject*> PlaceFigures(engine::Transform* beside, float spawnX);
  void OpenPanel();
  void BackToInventory();
};

}  // namespace game
