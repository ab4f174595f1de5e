// An exit door of a floor: tapped (or walked into), it takes the player down to the next level.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

/// On a child of the door figure that an exit event places. It opens once: the walk locks the
/// map token, runs the player figure to the door and destroys the door figure at its end.
class Door : public engine::Component, public engine::IPointerClickHandler {
 public:
  /// Opens the door and starts the walk, unless it is open already or the token is travelling.
  void StartMoveToDoor();
  /// The walk of the player figure through the door.
  engine::Routine WalkToDoor();

  void OnPointerClick(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  /// The door's label, removed when the door opens.
  engine::Ref<engine::GameObject> text;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  bool isOpen = false;
  /// Copied from the exit event that placed the door.
  int32_t doorNumber = 0;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
