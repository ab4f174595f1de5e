// The player's component: the run's character, its combatant status, action points, experience,
// level and revives.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/GameConst.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "items/CharacterName.h"

namespace engine {
class Animator;
class FieldVisitor;
class Label;
class ParticleSystem;
class SpriteRenderer;
class Template;
class WorldLabel;
}  // namespace engine

namespace game {

class Character;
class Status;

/// On the player figure of the game scene, one per scene; it dies with the scene. It holds no
/// combat or grid logic: the combat flow refills and spends its action points, dying enemies
/// give it experience, the run director levels it up after a battle, and the tutorial director
/// binds its character and builds the starting backpack through it.
class Player : public engine::Component {
 public:
  /// The standard refill per turn.
  static constexpr int APperTurn = 3;

  /// Adds `amount` (negative pays) to the action points, pulses the counter ("AP_PulseDown" or
  /// "AP_PulseUp"), counts "Energy used" or "Energy gained" in the run statistics and pulses the
  /// end-turn button ("Pulse") when no point is left. 0 pulses and counts nothing.
  void ChangeAP(int amount);
  /// Sets the action points, counts "Energy gained", pulses the counter and, below 1, the
  /// end-turn button.
  void SetAP(int amount);
  /// Refills the action points at a turn start: 3, the run variant's `setEnergy` value, or with
  /// `scalingEnergy` its value plus the combat flow's turn number - 1 (at most 5); then the
  /// action-point talent is added.
  void NextTurn();
  /// The energy popup's ad was watched: two more action points.
  void AdFillAPSuc();
  /// Adds experience unless the run variant has `noXP` (then the line is not relabelled
  /// either), records it, and relabels the experience line.
  void AddExperience(int amount);
  /// Reaches the next level when one exists and the experience suffices: the level's
  /// requirement is paid (the surplus carries over) and its first reward's value is handed to
  /// the level-up manager. False, changing nothing, at the last level or short of experience.
  bool IncrementLevel();
  /// IncrementLevel, then the level-up manager's sequence for the new level's first reward;
  /// false (and no sequence) when no level was gained.
  bool LevelUp();
  /// The character named by the run settings, taken from `characterProperties` (the last entry
  /// of that name wins; unchanged when none has it). No binding of looks or buttons.
  void ChooseCharacterSimpleStart();
  /// Binds the character fully: its data, the figure's controller for the costume, the map
  /// token and background, the action buttons, and relabels experience and health. A
  /// character whose data has problems is refused with every problem logged.
  void ChoseCharacter();
  /// Readies a new run: the paid revives, maximum health 40 plus the health talent, full health.
  void NewRun();
  /// Creates the character's starting kit at the origin and sends it into the backpack.
  void SpawnObjects();
  /// Builds the starting backpack from the character's size (the run variant's
  /// `startingBackpackSize` sets the width), keeping cells that exist, then fits the frame.
  void SetBagSize();
  /// After the revive popup: a free or a paid revive spends one and heals fully; declining
  /// zeroes both counters and leaves health alone. The revive effect plays in every case.
  void ReviveEnd(bool freeRevive, bool adRevive);
  /// Show or hide the action-point display.
  void ShowAP();
  void HideAP();

  void Describe(engine::FieldVisitor& v) override;

  /// The player's combatant status.
  engine::Ref<Status> stats;
  /// Experience gathered towards the next level.
  int32_t experience = 0;
  /// The character record of this run.
  std::shared_ptr<Character> chosenCharacter;
  /// The run's character.
  CharacterName characterName = CharacterName::Any;
  /// Every character asset.
  std::vector<std::shared_ptr<Character>> characterProperties;
  /// Index in the level table of the last level reached; -1 before the first.
  int32_t level = -1;
  /// Current action points (energy); callers' arithmetic may take it below 0.
  int32_t AP = 3;
  /// Energy-ad offers left this turn.
  int32_t APAdChance = 3;
  /// The extend-pack ad granted space this turn; nothing reads it.
  bool IsADExtendPack = false;
  /// Luck that raises the chance of better loot; each resets when its rarity is drawn.
  float uncommonLuck = 0;
  float rareLuck = 0;
  float legendaryLuck = 0;
  /// Shows the sprite of the item being used, in the figure's hand.
  engine::Ref<engine::SpriteRenderer> itemToInteractWith;
  /// The action-point counter beside the figure; its parent object is the counter display.
  engine::Ref<engine::WorldLabel> apText;
  /// The experience line.
  engine::Ref<engine::Label> experienceText;
  /// The counter display's animator.
  engine::Ref<engine::Animator> APAnimator;
  /// The figure's animator (the first among the children).
  engine::Ref<engine::Animator> animator;
  /// Offset of the action-point display from the figure.
  engine::Vec3 difference{-0.6f, 1.2f, 15};
  /// One backpack cell.
  std::shared_ptr<engine::Template> gridPrefab;
  /// Free revives left in this run (the revive talent at the first frame).
  int32_t ADReviveTimes = 0;
  /// Revives by ad or diamonds left in this run.
  int32_t ReviveTimes = GameConst::REVIVE_TIMES;
  /// Plays on every revive.
  engine::Ref<engine::ParticleSystem> reviveEffect;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void PulseCounter(const char* state);
  void Relabel();
  void RelabelExperience();
  void PulseEndTurnWhenEmpty();
  void ShowCostume(const Character& character);
};

}  // namespace game
