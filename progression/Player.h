// The player's component: the run's character, its combatant status and its action points.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "items/CharacterName.h"

namespace engine {
class Animator;
class FieldVisitor;
class SpriteRenderer;
class WorldLabel;
}  // namespace engine

namespace game {

class Character;
class Status;

/// On the player figure of the game scene, one per scene; it dies with the scene. It holds no
/// combat or grid logic: the combat flow refills and spends its action points, dying enemies
/// give it experience, and the run director and the tutorial director bind its character.
class Player : public engine::Component {
 public:
  /// Adds `amount` (negative pays) to the action points, pulses the counter ("AP_PulseDown" or
  /// "AP_PulseUp"), counts "Energy used" or "Energy gained" in the run statistics and pulses the
  /// end-turn button ("Pulse") when no point is left. 0 pulses and counts nothing.
  void ChangeAP(int amount);
  /// Sets the action points, counts "Energy gained", pulses the counter and, below 1, the
  /// end-turn button.
  void SetAP(int amount);
  /// Refills the action points at a turn start: 3, the run variant's `setEnergy` value, or with
  /// `scalingEnergy` its value plus the turn number - 1 (at most 5); then the action-point
  /// talent is added.
  void NextTurn();
  /// Adds experience unless the run variant has `noXP`, and records it.
  void AddExperience(int amount);
  /// Binds the chosen character: its action buttons and the out-of-battle row.
  /// Not available yet: today it only logs so.
  void ChoseCharacter();

  void Describe(engine::FieldVisitor& v) override;

  /// The player's combatant status.
  engine::Ref<Status> stats;
  /// Experience gathered towards the next level.
  int32_t experience = 0;
  /// The character record of this run.
  std::shared_ptr<Character> chosenCharacter;
  /// The run's character.
  CharacterName characterName = CharacterName::Any;
  /// Current action points (energy); callers' arithmetic may take it below 0.
  int32_t AP = 3;
  /// Energy-ad offers left this turn.
  int32_t APAdChance = 3;
  /// Luck that raises the chance of better loot; each resets when its rarity is drawn.
  float uncommonLuck = 0;
  float rareLuck = 0;
  float legendaryLuck = 0;
  /// Shows the sprite of the item being used, in the figure's hand.
  engine::Ref<engine::SpriteRenderer> itemToInteractWith;
  /// The action-point counter beside the figure; its parent object is the counter display.
  engine::Ref<engine::WorldLabel> apText;
  /// The counter display's animator.
  engine::Ref<engine::Animator> APAnimator;

 private:
  void PulseCounter(const char* state);
  void ShowCounter();
  void Relabel();
  void PulseEndTurnWhenEmpty();
};

}  // namespace game
