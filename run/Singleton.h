// The run-settings object that carries the player's choices across scene loads.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "items/CharacterName.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// The one object that carries the chosen character, the option values and the run flags from
/// the main menu into the game scene and back. The first one created becomes the instance for the
/// life of the Engine and survives every scene load; a copy in a later scene destroys its own
/// object at creation and leaves the first one's values untouched. Main thread only.
class Singleton : public engine::Component {
 public:
  /// The instance, or null before the first one of this Engine is created.
  static Singleton* Instance();

  /// Sets `character` from `characterNumber` (0 Purse, 1 Tote, 2 CR8); any other number leaves
  /// it unchanged.
  void SetCharacterFromNumber();

  void Describe(engine::FieldVisitor& v) override;

  /// Demo build: items not available in the demo never spawn.
  bool isDemo = false;
  /// The game scene is to resume a saved run.
  bool loadSave = false;
  /// The character as the menu counts it: 0, 1 or 2.
  int32_t characterNumber = 0;
  /// The character chosen for the run.
  CharacterName character = CharacterName::Purse;
  /// Speed factor of item animations (the energy charges move at their speed times the larger
  /// of this and 0.1).
  float itemAnimationSpeed = 0.1f;
  /// An options-like panel is open; a moving energy charge waits meanwhile.
  bool showingOptions = false;
  /// When off, player and enemy actions do not wait for their animations.
  bool playerAnimations = true;

 protected:
  void OnCreate() override;
};

}  // namespace game
