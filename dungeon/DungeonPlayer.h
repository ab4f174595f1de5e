// The player token on the floor map.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// The token that walks the player from room to room on the floor map. It dies with the scene.
class DungeonPlayer : public engine::Component {
 public:
  /// Walks the token into the current room's event, up to the visuals tagged "InteractiveVisual"
  /// whose animation event is not marked `dontFindMe`.
  engine::Routine WalkIntoEvent();

  void Describe(engine::FieldVisitor& v) override;

  /// The token is walking.
  bool isMoving = false;
};

}  // namespace game
