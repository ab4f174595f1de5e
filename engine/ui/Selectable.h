// Base of controls the player can operate: buttons, toggles, sliders, drop-downs, input fields.
#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A control reacts to pointers only while it is interactable: its own flag is on, it is active
/// and enabled, and every canvas group above it allows interaction.
class Selectable : public Component {
 public:
  bool interactable = true;

  bool IsInteractable() const;

  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
