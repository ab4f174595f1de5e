// The event of a map room and its memory of what happened there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Template;
}  // namespace engine

namespace game {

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

  /// The value of the first property of that type, -1 when there is none.
  int GetEventPropertyValue(EventProperty::Type type) const;
  /// Adds `value` to the first property of that type, or appends a new property with it.
  void AddEventProperty(EventProperty::Type type, int value);
  /// Marks the event as over.
  void FinishEvent();
  /// Whether the event carries the property `finished`.
  bool IsFinished() const;
  /// Plays the event when the player token arrives in its room. An enemy group (`Enemy`,
  /// `Shambler`) is placed beside the player figure, two units apart from the run director's spawn
  /// point, and the combat starts.
  void Play();

  void Describe(engine::FieldVisitor& v) override;

  /// The event's memory, in the order the properties were added.
  std::vector<EventProperty> eventProperties;
  DungeonEventType dungeonEventType = DungeonEventType::Enemy;
  /// What Play brings into the scene: for enemy events, the enemy group's templates.
  std::vector<std::shared_ptr<engine::Template>> itemsToSpawn;
};

}  // namespace game
