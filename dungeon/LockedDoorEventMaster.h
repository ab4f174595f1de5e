// The panel of a locked door: a random-event panel with unlock, leave and finish buttons.
#pragma once

#include "dungeon/RandomEventMaster.h"

namespace engine {
class Button;
}

namespace game {

/// A RandomEventMaster whose finish button ends the panel (EndEvent) and whose unlock button hides
/// the event window's content while the unlock window is over it. Made by a `Lock` room event; it
/// lives as its base does.
class LockedDoorEventMaster : public RandomEventMaster {
 public:
  /// The unlock button's handler (bound in the template): the event window hides its content.
  void OnUnlockClick();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Button> unlockButton;
  engine::Ref<engine::Button> leaveButton;
  engine::Ref<engine::Button> finishButton;

 protected:
  void OnCreate() override;
};

}  // namespace game
