// The combat state machine of the game scene, its turn loop, and the queue of effect resolutions
// that every game event feeds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/PathFinding.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "items/Item2Types.h"

namespace engine {
class Animator;
class FieldVisitor;
class Template;
}  // namespace engine

namespace game {

class CR8Manager;
class Enemy;
class GameManager;
class ITalent;
class Item2;
class Player;
class Status;
class Tote;
class TutorialManager;

/// One component on one scene object of the game scene, alive as long as the scene. It starts a
/// combat when a room event (or a mimic chest, or the context menu) asks for one, runs the player's
/// turn start, hands the turn to the enemies when the player ends it, lets them act in passes from
/// left to right, notices when no enemy is left alive and closes the combat.
///
/// It also owns the single entry for game events (ConsiderAllEffectsPublic): one resolution
/// routine runs at a time on this object, requests raised meanwhile wait in
/// `queuedConsiderations` and are resolved oldest first. Every routine of the combat (item uses,
/// resolutions, the enemy turn) runs on this object, so stopping all its routines stops them all.
/// Combat state is never saved.
class GameFlowManager : public engine::Component {
 public:
  PD_NESTED_ENUM(BattlePhase, int32_t, outOfBattle = 0, playerTurn = 1, playerAction = 2,
                 enemyTurn = 3);

  /// One statistic of the current combat.
  struct CombatStat {
    PD_NESTED_ENUM(Type, int32_t, itemsUsed = 0, damageTaken = 1, carvingsUsed = 2);
    Type type = Type::itemsUsed;
    int32_t value = 0;
  };

  /// One request waiting behind the running resolution.
  struct Consideration {
    /// Records that this modifier of this item has already been activated in the running sequence
    /// (the modifier routine reads it to stop activation loops).
    struct ConsiderationItems {
      ConsiderationItems(std::shared_ptr<Item2Types::Modifier> modifier, engine::Ref<Item2> item);
      std::shared_ptr<Item2Types::Modifier> modifier;
      engine::Ref<Item2> item;
    };

    Consideration(Item2Types::Trigger::ActionTrigger trigger, engine::Ref<Item2> item,
                  std::optional<std::vector<engine::Ref<Status>>> stats);
    Item2Types::Trigger::ActionTrigger trigger = Item2Types::Trigger::ActionTrigger::constant;
    /// The causing item; unset when the event has none. A handle that was set and now reads null
    /// is a causing item that has been destroyed since (Ref::WasSet tells the two apart).
    engine::Ref<Item2> item;
    std::optional<std::vector<engine::Ref<Status>>> stats;
    /// Never set or read; kept with the record.
    std::vector<std::shared_ptr<ConsiderationItems>> alreadyEffectedItems;
  };

  /// One item status effect the modifier routine holds back until the sequence ends.
  struct ItemStatusEffectToApplyAtEndOfQueuedActions {
    ItemStatusEffectToApplyAtEndOfQueuedActions(std::string name, engine::Ref<Item2> item,
                                                std::shared_ptr<Item2Types::Effect> effect);
    std::string name;
    engine::Ref<Item2> item;
    std::shared_ptr<Item2Types::Effect> effect;
  };

  /// The list handed to every resolution of one sequence.
  using AlreadyActivated =
      std::shared_ptr<std::vector<std::shared_ptr<Consideration::ConsiderationItems>>>;

  GameFlowManager();
  ~GameFlowManager() override;
  void Describe(engine::FieldVisitor& v) override;

  // Fields, in declaration order.

  /// Template of the mana-flow visual.
  std::shared_ptr<engine::Template> manaFlowPrefab;
  BattlePhase battlePhase = BattlePhase::outOfBattle;
  /// The current player action's animation has reached its moment of effect.
  bool actionPerformed = false;
  /// The current player action's animation has ended.
  bool actionFinished = false;
  /// The Combo item that waits for its recipient.
  engine::Ref<Item2> selectedItem;
  std::vector<CombatStat> combatStats;
  engine::Ref<GameManager> gameManager;
  engine::Ref<Player> player;
  engine::Ref<engine::Animator> playerAnimator;
  /// Player turns begun in this combat.
  int32_t turnNumber = 0;
  /// An effect resolution sequence is running.
  bool isCheckingEffects = false;
  std::vector<Consideration> queuedConsiderations;
  std::vector<ItemStatusEffectToApplyAtEndOfQueuedActions>
      itemStatusEffectsToApplyAtEndOfQueuedActions;
  std::vector<engine::Ref<Item2>> itemsDestroyedInThisEffectSequence;
  /// Countdown of the end-of-combat check, in seconds.
  float timeToEnd = 0.1f;
  /// A new sequence has begun and its constant check has not yet recorded the modifier counts.
  bool isnNewCheck = false;
  engine::Ref<TutorialManager> _tutorialManager;
  /// A mini-game's curse placement is under way; the combat flow never reads it.
  bool InCurse = false;
  /// Talent service, taken from the service core at creation; not owned.
  ITalent* _talent = nullptr;

  // Combat flow and turn loop.

  void StartCombat();
  engine::Routine StartCombatRoutine();
  engine::Routine PlayerTurnStart();
  /// The end-turn button's path: does nothing while an effect resolution runs (the button checks
  /// `isCheckingEffects` first and the player presses again).
  void EndTurn();
  /// The path for code (the energy circuit's turn run, the end of a reorganisation): a call made
  /// while an effect resolution runs is not lost; the turn ends as soon as the resolution is over.
  void EndTurnWhenEffectsSettle();
  engine::Routine EnemyTurn();
  engine::Routine EndCombat();
  void AddCombatStat(CombatStat::Type type, int value);
  /// The value of the first entry of that type, -1 when there is none.
  int GetCombatStat(CombatStat::Type type) const;
  /// True when some enemy exists that is not dead and not cowardly.
  bool IsLivingNonCoward() const;
  /// The player's status (the player's `stats`); null while there is none.
  static engine::Ref<Status> PlayerStatus();

  // Effect resolution queue.

  /// The single entry for game events; never waits. `activeItem` may be null (no causing item),
  /// `stat` names the affected statuses or none.
  void ConsiderAllEffectsPublic(
      Item2Types::Trigger::ActionTrigger trigger, engine::Ref<Item2> activeItem,
      std::optional<std::vector<engine::Ref<Status>>> stat = std::nullopt);
  /// One resolution; nested for each queued request.
  engine::Routine ConsiderAllEffects(Item2Types::Trigger::ActionTrigger trigger,
                                     std::vector<engine::Ref<Item2>> activeItems,
                                     AlreadyActivated alreadyActivatedItems,
                                     std::optional<std::vector<engine::Ref<Status>>> statsEffected);
  /// Re-evaluates the constant effects: the trio constantClearWhile, constantEarly, constant goes
  /// to the front of the queue and replaces a trio that still waits.
  void CheckConstants();
  /// Destroys the objects of every item flagged destroyed.
  void DoAllSavedDestroys();

  // Item use in combat.

  /// A tap on an item in the player's turn: use it, select it for a combo, or use the selected
  /// combo item on it; a refused tap shakes the item.
  void ConsiderUse(engine::Ref<Item2> activeItem);
  void SelectItem(engine::Ref<Item2> activeItem);
  /// Ends the combo selection: no item selected, every item may be comboed again.
  void DeselectItem();
  /// Marks which items may receive the selected item's combo.
  void DetermineItemsThatCanBeComboed();
  /// Pays, animates and raises the use triggers of an item; refuses outside the player's turn.
  engine::Routine UseItem(engine::Ref<Item2> activeItem);
  /// An item used by another item's modifier: no action points, no animation, no phase change.
  void ConsiderItemUseIndirect(engine::Ref<Item2> activeItem);
  /// The basic attack: 3 damage plus the scratch bonus of the items, for one action point.
  engine::Routine Scratch();
  engine::Routine EndPlayerAction();
  /// Animation events of the player figure: the action takes effect, and it has ended.
  void PerformActionEffect();
  void CompleteAction();

  // Mana network: stones connected to an item through conductive items and other stones.

  std::vector<PathFinding::TransformAndPath> FindAllManaStonesFromAllColliders(Item2* activeItem);
  std::vector<PathFinding::TransformAndPath> FindAllItemsOfTypeConnected(Item2* activeItem);
  /// A passable cell: the covering part of a placed conductive item or mana stone, or null.
  static engine::Transform* AcceptableSpaceForManaFlow(const PathFinding::Location& location);
  /// A goal cell of the stone search: the object of a placed mana stone, or null.
  engine::Transform* AcceptableManaStone(const PathFinding::Location& location);
  /// A goal cell of the connected-item search: the object of a placed item, or null.
  static engine::Transform* AcceptableItem(const PathFinding::Location& location);
  /// Whether the connected stones hold at least `cost` mana.
  bool TestForMana(Item2* activeItem, int cost);
  /// Draws `manaCost` from the connected stones, emptiest first.
  void FlowMana(Item2* activeItem, int manaCost);
  /// Adds mana to the connected stones, fullest first; what fits nowhere is lost.
  void FlowPositiveMana(Item2* activeItem, int amountToAdd);

 protected:
  using EnemiesHit = Item2Types::EnemiesHit;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // The steps a resolution and the turn loop hand to the item model; each forwards to the item
  // model's operation.

  // Item2.ApplyEffect with the total, the enemies hit and the statuses.
  virtual engine::Routine ApplyActiveEffect(Item2Types::ActiveEffect entry, EnemiesHit enemiesHit,
                                            std::optional<std::vector<engine::Ref<Status>>> stats);
  // Item2.ApplyModifier with the already-activated list and the enemies hit.
  virtual engine::Routine ApplyActiveModifier(Item2Types::ActiveModifiers entry,
                                              AlreadyActivated alreadyActivatedItems,
                                              EnemiesHit enemiesHit);
  // Item2.ApplyCreateEffect with the entry's create effect.
  virtual engine::Routine ApplyActiveCreateEffect(Item2Types::ActiveCreateEffect entry);
  // SpecialItem.ApplySpecialEffect with the enemies hit.
  virtual engine::Routine ApplyActiveSpecialEffect(Item2Types::ActiveSpecialEffects entry,
                                                   EnemiesHit enemiesHit);
  // Item2.ApplyAddModifier with the already-activated list and the enemies hit.
  virtual engine::Routine ApplyActiveAddModifier(Item2Types::ActiveAddModifiers entry,
                                                 AlreadyActivated alreadyActivatedItems,
                                                 EnemiesHit enemiesHit);
  // Item2.ApplyMovementEffect with the entry's movement effect.
  virtual engine::Routine ApplyActiveMovementEffect(Item2Types::ActiveMovementEffect entry);
  // Item2.ApplyItemStatusEffect of the entry's item, effect and name.
  virtual void ApplyHeldBackItemStatusEffect(
      const ItemStatusEffectToApplyAtEndOfQueuedActions& entry);
  // Item2.GetAllEffectTotals (which also re-tints every item).
  virtual void RebuildAllEffectTotals();
  // Item2.RemoveModifiers with the lengths and -1.
  virtual void RemoveModifiers(Item2& item,
                               const std::vector<Item2Types::Modifier::Length>& lengths);

 private:
  // Resets the uses left of every use limit of that kind on every active item.
  static void ResetUses(Item2Types::LimitedUses::Type type);
  // Turns destroyed causing items of the running sequence back on in the grid for the area
  // searches of one collection, and off again.
  void RenableDestroyedCauses(const std::vector<engine::Ref<Item2>>& activeItems, bool on);
  // The combo item can no longer be paid for after a resolution.
  bool SelectedItemUnaffordable() const;
  // The run director, looked up again when missing; null in a scene without one.
  GameManager* RunDirector();
  // Whether the run director marks the player dead.
  bool PlayerIsDead() const;
  // The carving deck when the player's character plays with one; null otherwise.
  Tote* CarvingDeck() const;
  // The energy character's circuit driver, null for every other character.
  CR8Manager* EnergyCircuit();
  static bool AnyLivingEnemy();
  void ApplyHeldBackItemStatusEffects();
  void EndTurnNow();
  engine::Routine EndTurnOnceEffectsSettle();

  // The already-activated list of the running sequence, handed to every resolution of it.
  AlreadyActivated alreadyActivated_;
};

}  // namespace game
