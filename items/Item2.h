// The item component: identity, prices, costs, use limits and the designer records that make an
// item act; the enumerations and records of the item model come from its base Item2Types.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/GameFlowManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "items/CharacterName.h"
#include "items/Item2Types.h"
#include "items/Zone.h"

namespace engine {
class FieldVisitor;
class GameObject;
class SpriteRenderer;
class Transform;
class Template;
}  // namespace engine

namespace game {

class CR8Manager;
class Carving;
class GameFlowManager;
class GameManager;
class GridSquare;
class ItemMovement;
class Player;
class Status;
class TutorialManager;
struct ContextMenuButtonAndCost;

/// Every item object of the game carries one Item2: an item in the backpack, a store offer, a loot
/// offer, a carving in the hand. It is made from the item's template with the designer values and
/// completes its data at its first frame; it dies with its object, which the combat flow destroys
/// after the item has been flagged `destroyed`. Its enumerations and records come from
/// Item2Types.
class Item2 : public engine::Component,
              public Item2Types,
              public engine::IPointerDownHandler,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler,
              public engine::IPointerClickHandler,
              public engine::ILongPressHandler {
 public:
  Item2();
  ~Item2() override;

  void Describe(engine::FieldVisitor& v) override;
  /// Start-up: caches the scene's managers and own components, sets the item key, fills the
  /// designer defaults, starts the charges at 0, takes the run variant's bonus damage and records
  /// the item as discovered.
  void OnFirstFrame() override;

  // Trigger matching and effect collection. Each collector asks which of this item's reactions
  // fire for an event of one of `triggers` caused by `activeItems`, and appends one work-list
  // entry per firing reaction in source order; none waits. A reaction fires when its trigger kind
  // is among `triggers` and a causing item whose types match the trigger's (a wanted list, see
  // items/ItemTypeMatching.h) lies in the trigger's areas around this item. The caller makes
  // causing items destroyed earlier in the running sequence findable for the searches (the effect
  // resolution does it around its whole collection).

  /// One entry per effect total, at the first matching causing item.
  void ConsiderEffects(const std::vector<Trigger::ActionTrigger>& triggers,
                       const std::vector<engine::Ref<Item2>>& activeItems,
                       std::vector<ActiveEffect>& activeEffects);
  /// One entry per matching causing item (only the first unless the modifier is stackable), then
  /// entries for the counted grid cells when the trigger's types name Grid or GridEmpty.
  void ConsiderModifiers(const std::vector<Trigger::ActionTrigger>& triggers,
                         const std::vector<engine::Ref<Item2>>& activeItems,
                         std::vector<ActiveModifiers>& activeEffects);
  void ConsiderSpecialEffects(const std::vector<Trigger::ActionTrigger>& triggers,
                              const std::vector<engine::Ref<Item2>>& activeItems,
                              std::vector<ActiveSpecialEffects>& activeEffects);
  /// One entry for every matching causing item.
  void ConsiderAddModifiers(const std::vector<Trigger::ActionTrigger>& triggers,
                            const std::vector<engine::Ref<Item2>>& activeItems,
                            std::vector<ActiveAddModifiers>& activeEffects);
  void ConsiderCreateEffects(const std::vector<Trigger::ActionTrigger>& triggers,
                             const std::vector<engine::Ref<Item2>>& activeItems,
                             std::vector<ActiveCreateEffect>& activeCreateEffects);
  void ConsiderMovementEffects(const std::vector<Trigger::ActionTrigger>& triggers,
                               const std::vector<engine::Ref<Item2>>& activeItems,
                               std::vector<ActiveMovementEffect>& activeMovementEffects);
  /// Appends nothing: value changers act when the totals are rebuilt.
  void ConsiderValueChangers(const std::vector<Trigger::ActionTrigger>& triggers,
                             const std::vector<engine::Ref<Item2>>& activeItems,
                             std::vector<ActiveValueChangers>& activeEffects);
  /// Whether two triggers group on an item card: kinds equal (or both summon-carving kinds, or
  /// both onUse/useEarly), and trigger1's areas and types all among trigger2's. One-sided.
  static bool CheckIfSameTrigger(const Trigger& trigger1, const Trigger& trigger2);
  /// Completes an empty trigger at start-up: no areas means [self], no types means [Any].
  void SetTriggerToSelf(Trigger& trigger);

  // Areas around an item, searched by ItemAreaSearch (backpack/ItemAreaSearch.h), which holds
  // the contracts.

  void FindItemsAndGridsinArea(std::vector<engine::Ref<Item2>>& items,
                               std::vector<engine::Ref<GridSquare>>& grids,
                               const std::vector<Area>& areas, AreaDistance areaDistance,
                               std::vector<engine::Ref<Item2>>* connectingItems = nullptr,
                               const std::vector<ItemType>* validTypes = nullptr);
  static Area TranslateArea(Area area, const engine::Transform& transform);
  std::vector<engine::GameObject*> FindGridSpaces();
  static std::vector<engine::Ref<Item2>> GetAllItemsInGrid();
  static std::vector<engine::Ref<Item2>> SortItemsByPosition(std::vector<engine::Ref<Item2>> items);
  static std::vector<engine::Ref<Item2>> SortByDistance(std::vector<engine::Ref<Item2>> items);
  static std::vector<engine::Ref<Item2>> SortByDistanceY(std::vector<engine::Ref<Item2>> items);
  void TestAtVector(std::vector<engine::Ref<Item2>>& items,
                    std::vector<engine::Ref<GridSquare>>& grids, engine::Vec2 position);
  static void TestAtVectorPublic(std::vector<engine::Ref<Item2>>& items,
                                 std::vector<engine::Ref<GridSquare>>& grids,
                                 engine::Vec2 position);
  void TestInLine(std::vector<engine::Ref<Item2>>& items,
                  std::vector<engine::Ref<GridSquare>>& grids, engine::Vec2 startPosition,
                  engine::Vec2 direction, AreaDistance areaDistance,
                  const std::vector<ItemType>* itemTypes = nullptr);

  // Item life and queries.

  /// The item key of an object name: the part before the first "(", cut before the later of
  /// "variant" and "Variant" when either is present, trimmed and upper-cased. Copies and variants
  /// of a template therefore share the key of its base name.
  static std::string GetDisplayName(const std::string& name);
  /// Fills the defaults of the designer records, only where they are empty: uses left from the
  /// allowed uses, triggers completed to [self] / [Any], own modifiers named after the item key
  /// and marked as the item's own, handed-over modifiers given this item's key as their origin.
  void StartProperties();
  /// Adds gathered charges. Reaching `charges` takes them off once and raises onFullCharge with
  /// this item as its cause; an item without charges (kUnset) ignores the call.
  void AddCharge(int32_t amount);
  /// Plain overlap of two type lists: ShareItemTypes of items/ItemTypeMatching.h, by the item
  /// model's name.
  static bool ShareItemTypes(const std::vector<ItemType>& a, const std::vector<ItemType>& b);
  /// Items of `items` sharing a type with `types`, in input order.
  static std::vector<engine::Ref<Item2>> FilterByTypes(
      const std::vector<ItemType>& types, const std::vector<engine::Ref<Item2>>& items);
  /// Every item type in value order, minus those in `excluded` (may be null).
  static std::vector<ItemType> GetAllItemTypesExcluding(const std::vector<ItemType>* excluded);
  /// A uniformly drawn template of `list`, or of the run director's spawnable items when `list` is
  /// empty; null when both are empty (callers then make nothing).
  static std::shared_ptr<engine::Template> ChooseRandomFromList(
      const std::vector<std::shared_ptr<engine::Template>>& list);
  /// Draws and removes a template of `list`; an empty list draws from the spawnable items without
  /// removing anything; null when both are empty.
  static std::shared_ptr<engine::Template> ChooseRandomAndRemoveFromList(
      std::vector<std::shared_ptr<engine::Template>>& list);

  // Tint and template queries.

  /// Re-tints the item's body (and drag preview) and its border pieces for the current selection,
  /// phase, placement and usability.
  void SetColor();
  /// SetColor on every live item.
  static void SetAllItemColors();
  /// Template filters: each returns a new list in input order and leaves the input unchanged.
  static std::vector<std::shared_ptr<engine::Template>> GetItemOfType(
      ItemType type, const std::vector<std::shared_ptr<engine::Template>>& list);
  static std::vector<std::shared_ptr<engine::Template>> GetItemOfTypes(
      const std::vector<ItemType>& types,
      const std::vector<std::shared_ptr<engine::Template>>& list);
  static std::vector<std::shared_ptr<engine::Template>> GetItemOfRarity(
      Rarity rarity, const std::vector<std::shared_ptr<engine::Template>>& list);
  static std::vector<std::shared_ptr<engine::Template>> GetItemsOfRarities(
      const std::vector<Rarity>& rarities,
      const std::vector<std::shared_ptr<engine::Template>>& list);
  /// The first live item whose types contain `type`, or null.
  static Item2* FindSingleObjectOfType(ItemType type);
  /// Items of `items` in the grid whose item key equals the key of `item`'s object name.
  static std::vector<engine::Ref<Item2>> GetAllItemsCopies(
      const Item2& item, const std::vector<engine::Ref<Item2>>& items);

  // Costs, use limits and usability. A cost list is always passed in: usually `costs`, but a
  // context-menu option or a carving's summoning cost use the same operations on their own lists.

  using CostList = std::vector<std::shared_ptr<Cost>>;
  /// Recomputes every cost of the list and drops spent run-time costs; returns the same list.
  static CostList& GetCosts(CostList& costs);
  /// GetCosts, then the current amount of the first cost of that kind; kUnset when there is none.
  static int GetCurrentCost(Cost::Type costType, CostList& costs);
  /// Adds a cost modifier to the first cost of that kind, or a new run-time cost holding it.
  void AddCost(Cost::Type costType, int value, Modifier::Length length, CostList& costs);
  /// Does nothing; costs leave through their modifiers' lengths.
  void RemoveCost();
  /// Pays the costs of `costTypes` (all kinds when null): energy from the player's action points,
  /// gold through the run director, mana from the stones connected to `activeItem`. No check.
  static void DetractCosts(Item2* activeItem, CostList& costs,
                           const std::vector<Cost::Type>* costTypes = nullptr);
  /// Mana, gold, use limits (when asked) and the disabled mark; the first failure shows its
  /// message when `showReason`.
  bool CanBeUsed(bool showReason, CostList& costs, bool includeItemLimites);
  /// The full check before an active use: combo state, presence of costs, energy, then CanBeUsed.
  bool CanBeUsedActive(bool showReason, CostList& costs, bool includeItemLimits);
  /// Whether the energy cost can't be paid in a fight while an energy ad could still help; opens
  /// the energy-ad window then.
  bool CheckFillAP();
  /// Whether the item carries a locked mark.
  bool IsLocked() const;

  // Effect and modifier totals.

  /// Rebuilds `effectTotals` from the base effects, the applied modifiers and the player's status.
  /// When nothing it reads changed since the last rebuild and the totals are as that rebuild left
  /// them, the totals are kept: a rebuild would make equal ones.
  void GetEffectTotals();
  /// Applies every item's value changers, then rebuilds and re-tints item by item.
  static void GetAllEffectTotals();
  /// A new total of one base effect: its trigger shared, its effect cloned, one "Base" piece.
  static std::shared_ptr<EffectTotal> GetEffectTotalFromCombatEffect(
      const CombattEffect& combattEffect);
  /// Adds a summative modifier effect to every matching total; true when one matched.
  bool SearchForExistingEffectTotal(const Effect& effect, const Modifier& modifier);
  /// The sum over the items in the grid of their totals of that kind, each rounded half to even.
  static int GetEffectValues(Effect::Type type);
  /// Replaces `modifierTotals` with an empty list.
  void GetModifierTotals();

  // Item status effects (marks).

  /// Gives `item` the mark of the first entry of `effect.itemStatusEffect` on behalf of the
  /// modifier `name`; cost kinds become cost modifiers instead.
  static void ApplyItemStatusEffect(Item2& item, const Effect& effect, const std::string& name);
  bool CheckForStatusEffect(ItemStatusEffect::Type type) const;
  /// `num` of the first mark of that kind, -1 when there is none.
  int GetStatusEffectValue(ItemStatusEffect::Type type) const;
  /// `prefabs` of the first mark of that kind, or a new empty list.
  std::vector<std::shared_ptr<engine::Template>> GetStatusEffectPrefabs(
      ItemStatusEffect::Type type) const;
  /// Removes every mark of that kind and length.
  void RemoveStatusEffect(ItemStatusEffect::Type type, ItemStatusEffect::Length length);
  /// The sum of `num` over the marks of that kind on the items in the grid; kUnset when none.
  static int GetItemStatusEffectValue(ItemStatusEffect::Type type);
  static bool GetItemStatusEffectBool(ItemStatusEffect::Type type);
  /// The items in the grid, in reading order, that carry the kind.
  static std::vector<engine::Ref<Item2>> GetItemsWithStatusEffect(
      ItemStatusEffect::Type itemStatusEffect);
  /// Brings items destroyed earlier in the running effect sequence back into the grid for an area
  /// search (colliders on, inGrid), and takes them out again.
  void TemporaryRenableAfterDestroy(const std::vector<Trigger::ActionTrigger>& triggers,
                                    const std::vector<engine::Ref<Item2>>& activeItems);
  void EndTemporaryRenable(const std::vector<Trigger::ActionTrigger>& triggers,
                           const std::vector<engine::Ref<Item2>>& activeItems);

  // Applying combat effects.

  /// Carries one effect total out on its targets, then waits for the item's use animation.
  engine::Routine ApplyEffect(std::shared_ptr<EffectTotal> effectTotal, EnemiesHit enemiesEffected,
                              std::optional<std::vector<engine::Ref<Status>>> effectedStatuses);
  /// ChangeValue on every value changer of the item, in component order.
  void ApplyValueChangers();

  // Applying modifiers. Both routines do all their work in their first step and never wait.

  /// Applies `modifier` to the items in its areas that share one of its types: a modifier with an
  /// instant kind (resets, Destroy, Activate, AddToStack, ItemStatusEffect, AddCharge,
  /// AddToMaxMana, the carving kinds) acts on each of them and is not attached; any other is
  /// attached to their `appliedModifiers` (once, unless stackable). An activation is recorded in
  /// `alreadyActivatedItems` after all targets, so a later application of the same modifier of
  /// this item in the same sequence activates nothing. `enemiesEffected` is not used.
  engine::Routine ApplyModifier(std::shared_ptr<Modifier> modifier,
                                GameFlowManager::AlreadyActivated alreadyActivatedItems,
                                EnemiesHit enemiesEffected);
  /// Appends the add-modifier's modifier (the shared record) to the `modifiers` of every item in
  /// its areas that shares one of its types, with no duplicate check. The lists are not used.
  engine::Routine ApplyAddModifier(std::shared_ptr<AddModifier> addModifier,
                                   GameFlowManager::AlreadyActivated alreadyActivatedItems,
                                   EnemiesHit enemiesEffected);
  /// Ends what has run out for `modifierLengths`: cost modifiers (and emptied run-time costs),
  /// own modifiers by `lengthForThisModifier`, applied modifiers by `length`, and marks: counted
  /// marks (`turns` for forTurn, `combats` for forCombat) take `value` on their count and go below
  /// 1, `whileActive` marks go with whileActive. What remains keeps its order.
  void RemoveModifiers(const std::vector<Modifier::Length>& modifierLengths, int value);

  // Create and movement effects. The routines run on the combat flow's object while a
  // resolution waits for them; events they raise queue behind it.

  /// Makes the effect's new items: `set`, `trueRandom` and `byType` hand them to the run
  /// director's forced placement into the cells of `areasToCreateTheItem` and end once that
  /// placement is over; `replace` makes one item in this item's place and adds it to the grid
  /// when this item lies wholly on grid cells; `inOrder` makes nothing.
  engine::Routine ApplyCreateEffect(std::shared_ptr<CreateEffect> createEffect);
  /// Steps or turns each item in the effect's areas, in reading order, one after the other.
  engine::Routine ApplyMovementEffect(std::shared_ptr<MovementEffect> movementEffect);
  /// One step of one item on behalf of this item: a free step raises onMovePast, glides, then
  /// raises onUse (`untilHit`, so the effect runs again) or onMoveFinish; a blocked one raises
  /// onMoveCollide then onMoveFinish and leaves the item where it is.
  engine::Routine ApplySingleMovement(int spacesNeeded,
                                      std::shared_ptr<MovementEffect> movementEffect,
                                      engine::Ref<engine::Transform> movingObject,
                                      engine::Ref<ItemMovement> movingObjectItemMovementScript);
  /// The placement prompt for new items of these names: "Add A!", "Add A and B!",
  /// "Add A, B, and C!", and "Add 2x A!" for a second copy of a name.
  static std::string CreatePromptText(const std::vector<std::string>& names);
  /// The run director and the combat flow, looked up again when missing; null without one.
  GameManager* RunDirector();
  GameFlowManager* CombatFlow();

  // Item clicks (Item2Clicks.cpp): the pointer on an item outside of dragging. The engine's
  // pointer input delivers press, enter, leave and tap (a release over the object that took the
  // press; a press that travelled past the drag threshold is a drag, which ItemMovement takes).
  // The first tap on an item describes it, a second tap on the same item acts by phase.

  /// Describes an item outside the grid that is not described yet; the pick-up itself waits for
  /// the drag (ItemMovement::OnBeginDrag).
  void OnPointerDown(engine::PointerEventData& e) override;
  /// Switches the item's animator off.
  void OnPointerEnter(engine::PointerEventData& e) override;
  /// Ends the card hover and hides the preview copy of an item at rest.
  void OnPointerExit(engine::PointerEventData& e) override;
  /// The tap: ignored while a window blocks item clicks or a save runs; otherwise the event
  /// click in a room event, then the description, and on a second tap ClickItem and PropClick
  /// for an item in the grid (or dragged after being lifted from it).
  void OnPointerClick(engine::PointerEventData& e) override;
  /// The long press: opens the item's context menu under the same gates as a tap (no blocking
  /// window, save, gravity pass or busy menu, and not while an event is viewed).
  void OnLongPress(engine::PointerEventData& e) override;
  /// The tap's action by inventory phase: create a room (open), choose the item for the room
  /// event (choose), else use it. False when what the tap asks for is not available yet (logged).
  bool ClickItem();
  /// The potion options, in the phase open only: duplicate the potions above for 10 gold, or mix
  /// the potions on the left into the first potion on the right. False when what it needs is not
  /// available yet (logged).
  bool PropClick();
  /// Copies every potion directly above this item as a loose item (never in the grid, no home
  /// spot, no price) and lays the copies out beside the backpack 0.1 s later. This item stays.
  /// Returns how many copies were made.
  int DuplicatePotionsAbove();
  /// Mixes every potion to the left (all the way) into the first potion to the right: their
  /// combat effects join its own, they are destroyed, and it is named "Mixed Potion" with the
  /// menu's mixed-potion look. Nothing without an item to the left or a potion to the right.
  void CombineConsumables();
  /// A carving tapped at a store while the room event shows: removed for 10 gold. False when what
  /// it needs is not available yet (logged).
  bool EventClick();
  /// Ends the hover of the preview card; descriptions show on taps, not after a hover time.
  void RemoveCard();
  /// After 0.1 s sends the loose potion copy with every other loose item to its place.
  engine::Routine SpawnInSeconds(engine::Ref<engine::GameObject> copy);

  /// How a tap shows a description. The publisher windows sit above the items and set these at
  /// start-up (UIStoreDescription and UIStoreDescriptionLayer); while unset, a tap logs that
  /// descriptions are not available and acts on nothing.
  using ShowDescriptionFn = bool (*)(ItemMovement* item);
  using ShowDescriptionLayerFn = bool (*)(ItemMovement* item, engine::Transform* parent);
  static inline ShowDescriptionFn showDescription = nullptr;
  static inline ShowDescriptionLayerFn showDescriptionLayer = nullptr;

  // Fields, in the order of the item model. kUnset (-999) marks an absent number throughout.

  /// In a demo build only items with this flag may be spawned.
  bool isAvailableInDemo = false;
  /// Standard items go into the run director's curse, relic or default pool by type.
  bool isStandard = true;
  /// The item key, set at start-up from the object name.
  std::string displayName;
  std::vector<ItemType> itemType{ItemType::Weapon};
  Rarity rarity = Rarity::Common;
  /// Fixed store price in gold; kUnset: the store derives it from the rarity.
  int32_t originalCost = kUnset;
  /// Current store price in gold; kUnset: the store has still to set it.
  int32_t cost = 10;
  bool isOwned = false;
  PlayType playType = PlayType::Active;
  /// Use costs: energy, mana, gold.
  std::vector<std::shared_ptr<Cost>> costs;
  /// Designer value that nothing reads.
  int32_t sigilEnergy = 0;
  /// Charges that fill the item; kUnset: the item has no charges.
  int32_t charges = kUnset;
  /// Charges gathered so far; start-up sets it to 0.
  int32_t currentCharges = kUnset;
  PlayerAnimation playerAnimation = PlayerAnimation::Attack;
  /// Text keys of extra description lines on the item's card.
  std::vector<std::string> descriptions;
  /// For Movable items: where a move in combat may end.
  Area moveArea = Area::self;
  AreaDistance moveDistance = AreaDistance::all;
  /// Zones where the item may be found; empty means all.
  std::vector<Zone> validForZones;
  /// Characters for whom the item may be found; empty, or holding Any, means all.
  std::vector<CharacterName> validForCharacters;
  std::vector<std::shared_ptr<CombattEffect>> combatEffects;
  std::vector<std::shared_ptr<LimitedUses>> usesLimits;
  std::vector<std::shared_ptr<CreateEffect>> createEffects;
  /// Own modifiers, and those handed over by other items' add-modifiers.
  std::vector<std::shared_ptr<Modifier>> modifiers;
  std::vector<std::shared_ptr<MovementEffect>> movementEffects;
  /// Designer value that nothing reads.
  std::vector<std::shared_ptr<Modifier>> modifierModifiers;
  std::vector<std::shared_ptr<AddModifier>> addModifiers;
  /// Designer marks, and marks received in play.
  std::vector<std::shared_ptr<ItemStatusEffect>> activeItemStatusEffects;
  /// Entries of the item's context menu.
  std::vector<std::shared_ptr<ContextMenuButtonAndCost>> contextMenuOptions;
  /// Run time; only ever reset to an empty list.
  std::vector<std::shared_ptr<ModifierTotal>> modifierTotals;
  /// Run time: the item's effect totals, rebuilt from scratch whenever what they are made of
  /// changed.
  std::vector<std::shared_ptr<EffectTotal>> effectTotals;
  /// Run time; nothing adds to it.
  std::vector<std::shared_ptr<Modifier>> appliedModifierModifiers;
  /// Run time: modifiers that other items or the run variant have applied to this item.
  std::vector<std::shared_ptr<Modifier>> appliedModifiers;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  /// Set by the store when it lowers the price.
  bool isDiscounted = false;
  engine::Ref<ItemMovement> itemMovement;
  engine::Ref<Player> player;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<CR8Manager> cR8Manager;
  /// Whether the item may join the combo of the selected item; true from start-up.
  bool canBeComboed = false;
  bool isChosenAsComboRecepient = false;
  /// A store offer not yet bought.
  bool isForSale = false;
  /// Destroyed in play and waiting to be removed.
  bool destroyed = false;
  /// Nothing reads it.
  int32_t lastNumberOfModifiers = 0;
  engine::Ref<TutorialManager> tutorialManager;
  engine::Ref<Carving> carving;
  /// Read by the run director's loot-refresh test; nothing sets it.
  bool CreateFromBox = false;

 private:
  // What the last rebuild of the totals read and left behind (see GetEffectTotals).
  std::vector<uint64_t> totalsRecord_;
  void RebuildEffectTotals(const Status* status);
  // One effect of `modifier` (owned by this item) on `target` when it is of an instant kind;
  // true when it activated the target.
  bool ApplyInstantEffect(Item2& target, const std::shared_ptr<Modifier>& modifier,
                          const Effect& effect,
                          const GameFlowManager::AlreadyActivated& alreadyActivatedItems);
};

}  // namespace game
