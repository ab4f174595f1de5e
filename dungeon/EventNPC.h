// The character of a room event.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/CharacterName.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class DungeonEvent;
class RunType;

/// Marks the figure of a room event. The floor builder reads its filters when it draws the event
/// rooms of a floor. TODO(event work): the figure's greeting and farewell.
class EventNPC : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// The characters the event is drawn for; empty or holding Any: every character.
  std::vector<CharacterName> validForCharacters;
  /// Run variants in which the event is never drawn.
  std::vector<std::shared_ptr<RunType>> invalidForRunTypes;
  /// The room event that placed the figure, set when the event plays.
  engine::Ref<DungeonEvent> dungeonEvent;
};

}  // namespace game
