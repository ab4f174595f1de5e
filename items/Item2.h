// The item component: identity, prices, costs, use limits and the designer records that make an
// item act, with every enumeration and record of the item model nested in it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "items/CharacterName.h"
#include "items/SharedList.h"
#include "items/Zone.h"

namespace engine {
class FieldVisitor;
class GameObject;
class SpriteRenderer;
class Transform;
class Template;
struct EnumInfo;
}  // namespace engine

namespace game {

class CR8Manager;
class Enemy;
class Carving;
class GameFlowManager;
class GameManager;
class GridSquare;
class ItemMovement;
class Player;
class SpecialItem;
class Status;
class TutorialManager;
class ValueChanger;
struct ContextMenuButtonAndCost;

/// Every item object of the game carries one Item2: an item in the backpack, a store offer, a loot
/// offer, a carving in the hand. It is made from the item's template with the designer values and
/// completes its data at its first frame; it dies with its object, which the combat flow destroys
/// after the item has been flagged `destroyed`.
///
/// Records (triggers, effects, modifiers and the rest) are held by std::shared_ptr: copying a
/// reference shares the record, and play compares them by identity. Saves and templates hold them
/// by value. Effect, ItemStatusEffect and Modifier have a shallow Clone that shares their lists and
/// records with the source.
class Item2 : public engine::Component {
 public:
  /// The areas around an item. The rotational members and rowThenColumn / columnThenRow follow
  /// the item's rotation.
  enum class Area : int32_t {
    self = 0,
    adjacent = 1,
    diagonal = 2,
    top = 3,
    bottom = 4,
    column = 5,
    left = 6,
    right = 7,
    row = 8,
    board = 9,
    comboTarget = 10,
    oneSpaceOver = 11,
    connected = 12,
    rowThenColumn = 13,
    columnThenRow = 14,
    rightRotational = 15,
    bottomRotation = 16,
    leftRotational = 17,
    topRotational = 18,
    undefined = 19,
    ItemEffectArea = 20,
    myPlaySpace = 21,
    toteHand = 22,
    diagonalLine = 23,
  };

  enum class AreaDistance : int32_t { all = 0, closest = 1, adjacent = 2 };

  /// What a tap in combat does: use at once, select for a combo, or start a move within moveArea.
  enum class PlayType : int32_t { Active = 0, Combo = 1, Movable = 2 };

  /// Item kinds. Any, Grid and GridEmpty are filters (any item, grid cells, empty grid cells);
  /// undefined marks no type.
  enum class ItemType : int32_t {
    Any = 0,
    Grid = 1,
    GridEmpty = 2,
    Weapon = 3,
    Armor = 4,
    Shield = 5,
    Accessory = 6,
    Bow = 7,
    Arrow = 8,
    Consumable = 9,
    Gold = 10,
    Mana = 11,
    Key = 12,
    Curse = 13,
    Ingredient = 14,
    Wand = 15,
    Book = 16,
    Cleaver = 17,
    Clothing = 18,
    Helmet = 19,
    Footwear = 20,
    Fish = 21,
    Relic = 22,
    Glove = 23,
    Magic = 24,
    Gem = 25,
    ManaStone = 26,
    Structure = 27,
    undefined = 28,
    Ring = 29,
    Rune = 30,
    Sigil = 31,
    Carving = 32,
    Component = 33,
    Potion = 34,
    Core = 35,
  };

  enum class Rarity : int32_t { Common = 0, Uncommon = 1, Rare = 2, Legendary = 3 };

  /// The player figure's animation when the item is used.
  enum class PlayerAnimation : int32_t {
    Attack = 0,
    OverheadAttack = 1,
    UseItem = 2,
    Block = 3,
    Hurt = 4,
    FireArrow = 5,
  };

  /// When something fires and where the causing item must lie, relative to the owning item.
  struct Trigger {
    /// The game events that reach items through the combat flow's single entry.
    enum class ActionTrigger : int32_t {
      constant = 0,
      onUse = 1,
      onCombo = 2,
      onDestroy = 3,
      onAdd = 4,
      onRemove = 5,
      onTurnStart = 6,
      onTurnEnd = 7,
      onCombatStart = 8,
      onCombatEnd = 9,
      onKillEnemy = 10,
      onStart = 11,
      onRotate = 12,
      onOutOfUses = 13,
      onComboSelect = 14,
      onComboUse = 15,
      onTakeDamage = 16,
      constantEarly = 17,
      useEarly = 18,
      onKillNonSummonEnemy = 19,
      onMovePast = 20,
      onMoveFinish = 21,
      onMoveCollide = 22,
      onFullCharge = 23,
      onMoveCombat = 24,
      onScratch = 25,
      onSummonCarving = 26,
      constantClearWhile = 27,
      useLate = 28,
      whenAttacked = 29,
      onSummonCarvingLate = 30,
      onSummonCarvingEarly = 31,
      onDie = 32,
    };

    ActionTrigger trigger = ActionTrigger::onUse;
    /// Item types a causing item must share.
    std::vector<ItemType> types{ItemType::Any};
    /// Areas in which a causing item must lie.
    std::vector<Area> areas{Area::self};
    AreaDistance areaDistance = AreaDistance::all;

    void Describe(engine::FieldVisitor& v);
  };

  /// A lasting mark on an item (locked, heavy, disabled, ...).
  struct ItemStatusEffect {
    enum class Type : int32_t {
      disabled = 0,
      enflamed = 1,
      locked = 2,
      heavy = 3,
      conductive = 4,
      buoyant = 5,
      projectile = 6,
      AddToManaCost = 7,
      AddToEnergyCost = 8,
      canBePlayedOverOtherItems = 9,
      ductTape = 10,
      canBeUsedByCR8Directly = 11,
      runsAutomaticallyOnCoreUse = 12,
      strengthBasedOnDistance = 13,
      cannotBeFoundInStores = 14,
      AddToGoldCost = 15,
      piercing = 16,
      cantBeSold = 17,
      spawnsEvent = 18,
      allowsItemsInIllusorySpaces = 19,
      CR8ChargesReverseWhenOffGrid = 20,
    };
    enum class Length : int32_t { whileActive = 0, turns = 1, combats = 2, permanent = 3 };

    Type type = Type::disabled;
    Length length = Length::whileActive;
    /// The amount, or the turns or combats left for `turns` and `combats`.
    int32_t num = 0;
    /// Name of the modifier that gave the mark; marks from one source are updated in place.
    std::string source;
    /// Item or event templates attached to the mark (spawnsEvent).
    SharedList<std::shared_ptr<engine::Template>> prefabs;

    /// Shallow copy: `prefabs` is shared with this record.
    std::shared_ptr<ItemStatusEffect> Clone() const;
    void Describe(engine::FieldVisitor& v);
  };

  /// One effect: what it does, its amount and whom it acts on.
  struct Effect {
    enum class Type : int32_t {
      Damage = 0,
      Block = 1,
      HP = 2,
      AP = 3,
      MaxHP = 4,
      Luck = 5,
      Poison = 6,
      Regen = 7,
      Spikes = 8,
      Haste = 9,
      Slow = 10,
      Rage = 11,
      Weak = 12,
      resetUses = 13,
      resetUsesPerCombat = 14,
      resetUsesPerTurn = 15,
      ToughHide = 16,
      // 17, 18 and 33 are retired kinds that nothing acts on; content may still name them.
      xxxOLD2xxx = 17,
      xxxOLD3xxx = 18,
      Destroy = 19,
      Activate = 20,
      AddToStack = 21,
      ModifierMultiplier = 22,
      Vampire = 23,
      ItemStatusEffect = 24,
      Mana = 25,
      Dodge = 26,
      AddCharge = 27,
      ResetCharges = 28,
      AllStatusEffects = 29,
      AddDamageToScratch = 30,
      AddToMaxMana = 31,
      DrawToteCarvings = 32,
      xxxOldxxx = 33,
      DiscardCarving = 34,
      Burn = 35,
      BanishCarving = 36,
      ChangeCostOfReorganize = 37,
    };
    enum class Target : int32_t {
      unspecified = 0,
      player = 1,
      enemy = 2,
      allEnemies = 3,
      everyone = 4,
      reactiveEnemy = 5,
    };
    /// In a modifier: whether the effect adds to or multiplies the matching totals.
    enum class MathematicalType : int32_t { summative = 0, multiplicative = 1 };

    Type type = Type::Damage;
    float value = 0;
    Target target = Target::unspecified;
    MathematicalType mathematicalType = MathematicalType::summative;
    /// For effects of type ItemStatusEffect: the mark to give (the first entry is used).
    SharedList<std::shared_ptr<ItemStatusEffect>> itemStatusEffect;

    /// Shallow copy: `itemStatusEffect` and its records are shared with this record.
    std::shared_ptr<Effect> Clone() const;
    void Describe(engine::FieldVisitor& v);
  };

  /// One computed effect of an item: what effect resolution queues and applies. Its `effect` is a
  /// record of its own, so changing a total never changes designer data; `trigger` may be shared
  /// with the base effect it came from.
  struct EffectTotal {
    /// One named contribution to a total, shown on the item's card.
    struct EffectPiece {
      /// "Base", "All multipliers", a status text key or the contributing modifier's name.
      std::string name;
      float value = 0;
      /// How many times a modifier of this name contributed.
      int32_t numberOfTimes = 1;
      Effect::MathematicalType mathematicalType = Effect::MathematicalType::summative;

      void Describe(engine::FieldVisitor& v);
    };

    std::shared_ptr<Trigger> trigger;
    std::vector<std::shared_ptr<EffectPiece>> effectPieces;
    /// The resulting effect; its `value` is the total amount.
    std::shared_ptr<Effect> effect;
    /// Sum of the multiplicative contributions plus 1.
    float multiplier = 0;

    void Describe(engine::FieldVisitor& v);
  };

  /// One use limit.
  struct LimitedUses {
    enum class Type : int32_t { total = 0, perCombat = 1, perTurn = 2 };

    Type type = Type::total;
    /// Uses allowed.
    float value = 0;
    /// Uses left; -999 until start-up copies `value` into it.
    float currentValue = -999.0f;

    void Describe(engine::FieldVisitor& v);
  };

  /// A base effect of an item (the name is spelled with a double t).
  struct CombattEffect {
    std::shared_ptr<Trigger> trigger;
    std::shared_ptr<Effect> effect;

    void Describe(engine::FieldVisitor& v);
  };

  /// Pushes or turns the items in some areas.
  struct MovementEffect {
    /// Whether the step is in grid directions or in the moved item's own.
    enum class MovementType : int32_t { global = 0, local = 1 };
    enum class MovementLength : int32_t { oneSpace = 0, untilHit = 1, random = 2 };

    std::shared_ptr<Trigger> trigger;
    /// Areas whose items are moved.
    std::vector<Area> itemsToMove;
    /// Step per move in grid cells.
    engine::Vec2 movementAmount;
    /// Rotation in degrees.
    float rotationAmount = 0;
    MovementType movementType = MovementType::global;
    MovementLength movementLength = MovementLength::oneSpace;

    void Describe(engine::FieldVisitor& v);
  };

  /// A change one item makes to the items in its areas.
  struct Modifier {
    enum class Length : int32_t {
      whileActive = 0,
      forTurn = 1,
      forCombat = 2,
      untilRotate = 3,
      untilUse = 4,
      permanent = 5,
      whileComboing = 6,
    };

    /// Text key of the modifier's card line.
    std::string descriptionKey;
    /// Text key of the trigger's wording on the card.
    std::string triggerKey;
    /// Override number for the card, -999 for none.
    float replaceXOverrideValue = -999.0f;
    std::shared_ptr<Trigger> trigger;
    SharedList<std::shared_ptr<Effect>> effects;
    /// Item types it may change; start-up fills [Any] when empty.
    SharedList<ItemType> typesToModify;
    /// Areas of the items it changes; start-up fills [self] when empty.
    SharedList<Area> areasToModify;
    AreaDistance areaDistance = AreaDistance::all;
    /// How long the modifier stays on an item it was applied to.
    Length length = Length::whileActive;
    /// The source name: names the pieces it contributes and the marks it gives.
    std::string name;
    /// Whether it applies once per matching causing item.
    bool stackable = false;
    /// "self" for an item's own modifier, or the key of the item whose add-modifier handed it over.
    std::string origin;
    /// How long the modifier stays in its holder's `modifiers` list.
    Length lengthForThisModifier = Length::permanent;

    /// Shallow copy: `trigger`, `effects`, `typesToModify` and `areasToModify` are shared with
    /// this record.
    std::shared_ptr<Modifier> Clone() const;
    void Describe(engine::FieldVisitor& v);
  };

  /// Kept for a modifier-of-modifier feature: carried as data, filled by nothing.
  struct ModifierTotal {
    struct EffectPiece {
      std::string name;
      float value = 0;
      Effect::MathematicalType mathematicalType = Effect::MathematicalType::summative;

      void Describe(engine::FieldVisitor& v);
    };

    std::shared_ptr<Trigger> trigger;
    std::vector<std::shared_ptr<EffectPiece>> effectPieces;
    std::shared_ptr<Modifier> modifier;

    void Describe(engine::FieldVisitor& v);
  };

  /// Hands a modifier to the items in its areas, which carry it from then on.
  struct AddModifier {
    /// Text key of its card line.
    std::string descriptionKey;
    std::shared_ptr<Trigger> trigger;
    std::vector<ItemType> typesToModify;
    std::vector<Area> areasToModify;
    AreaDistance areaDistance = AreaDistance::all;
    /// The modifier handed over (the record itself, shared by every receiver).
    std::shared_ptr<Modifier> modifier;
    /// Copied into the handed-over modifier at start-up: how long a receiver keeps it.
    Modifier::Length lengthForThisModifier = Modifier::Length::whileActive;

    void Describe(engine::FieldVisitor& v);
  };

  /// Brings new items into play.
  struct CreateEffect {
    /// How the new items are chosen.
    enum class CreateType : int32_t {
      set = 0,
      replace = 1,
      inOrder = 2,
      trueRandom = 3,
      byType = 4
    };

    std::shared_ptr<Trigger> trigger;
    CreateType createType = CreateType::set;
    /// Where the new items are created.
    std::vector<Area> areasToCreateTheItem;
    /// Explicit item templates.
    std::vector<std::shared_ptr<engine::Template>> itemsToCreate;
    std::vector<ItemType> typesToCreate;
    std::vector<Rarity> raritiesToCreate;
    /// Text key shown on the card for the created items.
    std::string descriptor;

    void Describe(engine::FieldVisitor& v);
  };

  /// One cost kind of an item, a context-menu option or a carving's summoning.
  struct Cost {
    /// What is paid; energy comes from the player's action points.
    enum class Type : int32_t { energy = 0, mana = 1, gold = 2 };

    /// One change to a cost, ended by its length.
    struct CostModifier {
      Modifier::Length length = Modifier::Length::whileActive;
      /// Added to the cost; anything below -900 makes the cost free.
      int32_t value = 0;

      void Describe(engine::FieldVisitor& v);
    };

    /// The cost belongs to the item's design; costs added in play carry false.
    bool originalCost = true;
    Type type = Type::energy;
    /// Designer amount; -999 means no base amount.
    int32_t baseValue = 0;
    /// Amount after cost modifiers; -999 when unset.
    int32_t currentValue = 0;
    /// Designer label.
    std::string source;
    std::vector<std::shared_ptr<CostModifier>> costModifiers;

    /// Recomputes `currentValue` from the base amount and the cost modifiers.
    void GetCurrentValue();
    void Describe(engine::FieldVisitor& v);
  };

  // Entries of an effect resolution's work list: the item whose effect fires, and the effect.

  struct ActiveMovementEffect {
    ActiveMovementEffect(engine::Ref<Item2> item, std::shared_ptr<MovementEffect> movementEffect);
    engine::Ref<Item2> item;
    std::shared_ptr<MovementEffect> movementEffect;
  };
  struct ActiveCreateEffect {
    ActiveCreateEffect(engine::Ref<Item2> item, std::shared_ptr<CreateEffect> createEffect);
    engine::Ref<Item2> item;
    std::shared_ptr<CreateEffect> createEffect;
  };
  struct ActiveEffect {
    ActiveEffect(engine::Ref<Item2> item, std::shared_ptr<EffectTotal> effect);
    engine::Ref<Item2> item;
    std::shared_ptr<EffectTotal> effect;
  };
  struct ActiveModifiers {
    ActiveModifiers(engine::Ref<Item2> item, std::shared_ptr<Modifier> effect);
    engine::Ref<Item2> item;
    std::shared_ptr<Modifier> effect;
  };
  struct ActiveAddModifiers {
    ActiveAddModifiers(engine::Ref<Item2> item, std::shared_ptr<AddModifier> effect);
    engine::Ref<Item2> item;
    std::shared_ptr<AddModifier> effect;
  };
  struct ActiveSpecialEffects {
    ActiveSpecialEffects(engine::Ref<Item2> item, engine::Ref<SpecialItem> effect);
    engine::Ref<Item2> item;
    engine::Ref<SpecialItem> effect;
  };
  struct ActiveValueChangers {
    ActiveValueChangers(engine::Ref<Item2> item, engine::Ref<ValueChanger> effect);
    engine::Ref<Item2> item;
    engine::Ref<ValueChanger> effect;
  };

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
  // is among `triggers` and a causing item of a matching type lies in the trigger's areas around
  // this item. The caller makes causing items destroyed earlier in the running sequence findable
  // for the searches (the effect resolution does it around its whole collection).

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

  // Areas around an item: spatial queries against the physics scene (colliders tagged "Item" and
  // "GridSquare"); nothing is cached between searches.
  // TODO(carving deck): `toteHand` finds nothing until carvings exist.

  /// Appends to `items` and `grids` what lies in `areas` around this item, in reading order.
  void FindItemsAndGridsinArea(std::vector<engine::Ref<Item2>>& items,
                               std::vector<engine::Ref<GridSquare>>& grids,
                               const std::vector<Area>& areas, AreaDistance areaDistance,
                               std::vector<engine::Ref<Item2>>* connectingItems = nullptr,
                               const std::vector<ItemType>* validTypes = nullptr);
  /// The fixed-direction area a rotation-relative one means for an item turned as `transform`;
  /// other areas come back unchanged.
  static Area TranslateArea(Area area, const engine::Transform& transform);
  /// The grid-cell objects under this item: collider by collider, column by column, bottom row
  /// first in the item's frame, each once. Snaps the item's angle to a whole degree.
  std::vector<engine::GameObject*> FindGridSpaces();
  /// Every item in play (placed in the grid, or a carving) in reading order. Reads each item's
  /// `itemMovement` handle, which the item's start-up sets.
  static std::vector<engine::Ref<Item2>> GetAllItemsInGrid();
  /// Reading order: top first by y + size.y / 2, then left first by x + size.x / 2; stable.
  static std::vector<engine::Ref<Item2>> SortItemsByPosition(std::vector<engine::Ref<Item2>> items);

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
  /// this item as its cause; an item without charges (-999) ignores the call.
  void AddCharge(int32_t amount);
  /// True when some type of `a` is in `b`; false when `a` is empty.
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
  /// GetCosts, then the current amount of the first cost of that kind; -999 when there is none.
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
  /// The sum of `num` over the marks of that kind on the items in the grid; -999 when none.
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

  /// Enemies hit in one resolution, shared by its applications.
  using EnemiesHit = std::shared_ptr<std::vector<engine::Ref<Enemy>>>;
  /// Carries one effect total out on its targets, then waits for the item's use animation.
  engine::Routine ApplyEffect(std::shared_ptr<EffectTotal> effectTotal, EnemiesHit enemiesEffected,
                              std::optional<std::vector<engine::Ref<Status>>> effectedStatuses);
  /// ChangeValue on every value changer of the item, in component order.
  void ApplyValueChangers();

  // Fields, in the order of the item model. -999 marks an absent number throughout.

  /// In a demo build only items with this flag may be spawned.
  bool isAvailableInDemo = false;
  /// Standard items go into the run director's curse, relic or default pool by type.
  bool isStandard = true;
  /// The item key, set at start-up from the object name.
  std::string displayName;
  std::vector<ItemType> itemType{ItemType::Weapon};
  Rarity rarity = Rarity::Common;
  /// Fixed store price in gold; -999: the store derives it from the rarity.
  int32_t originalCost = -999;
  /// Current store price in gold; -999: the store has still to set it.
  int32_t cost = 10;
  bool isOwned = false;
  PlayType playType = PlayType::Active;
  /// Use costs: energy, mana, gold.
  std::vector<std::shared_ptr<Cost>> costs;
  /// Designer value that nothing reads.
  int32_t sigilEnergy = 0;
  /// Charges that fill the item; -999: the item has no charges.
  int32_t charges = -999;
  /// Charges gathered so far; start-up sets it to 0.
  int32_t currentCharges = -999;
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
  /// Run time: the item's effect totals, rebuilt from scratch whenever they are recomputed.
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
};

// Content and saves name the members of every enumeration above.
const engine::EnumInfo& EnumInfoOf(Item2::Area*);
const engine::EnumInfo& EnumInfoOf(Item2::AreaDistance*);
const engine::EnumInfo& EnumInfoOf(Item2::PlayType*);
const engine::EnumInfo& EnumInfoOf(Item2::ItemType*);
const engine::EnumInfo& EnumInfoOf(Item2::Rarity*);
const engine::EnumInfo& EnumInfoOf(Item2::PlayerAnimation*);
const engine::EnumInfo& EnumInfoOf(Item2::Trigger::ActionTrigger*);
const engine::EnumInfo& EnumInfoOf(Item2::ItemStatusEffect::Type*);
const engine::EnumInfo& EnumInfoOf(Item2::ItemStatusEffect::Length*);
const engine::EnumInfo& EnumInfoOf(Item2::Effect::Type*);
const engine::EnumInfo& EnumInfoOf(Item2::Effect::Target*);
const engine::EnumInfo& EnumInfoOf(Item2::Effect::MathematicalType*);
const engine::EnumInfo& EnumInfoOf(Item2::LimitedUses::Type*);
const engine::EnumInfo& EnumInfoOf(Item2::MovementEffect::MovementType*);
const engine::EnumInfo& EnumInfoOf(Item2::MovementEffect::MovementLength*);
const engine::EnumInfo& EnumInfoOf(Item2::Modifier::Length*);
const engine::EnumInfo& EnumInfoOf(Item2::CreateEffect::CreateType*);
const engine::EnumInfo& EnumInfoOf(Item2::Cost::Type*);

}  // namespace game
