// The enumerations and designer records of the item model, apart from the item component so that
// headers that only name them need not include the component.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "items/SharedList.h"
#include "items/Unset.h"

namespace engine {
class FieldVisitor;
class Template;
}  // namespace engine

namespace game {

class Enemy;
class Item2;
class SpecialItem;
class ValueChanger;

/// The base of Item2 that holds its nested types: `Item2::ItemType`, `Item2::Trigger` and the rest
/// are declared here and read the same through Item2. It has no data and is never made on its
/// own. Every enumeration carries its name table (content and saves name the members).
///
/// Records (triggers, effects, modifiers and the rest) are held by std::shared_ptr: copying a
/// reference shares the record, and play compares them by identity. Saves and templates hold them
/// by value. Effect, ItemStatusEffect and Modifier have a shallow Clone that shares their lists and
/// records with the source.
class Item2Types {
 public:
  /// The areas around an item. The rotational members and rowThenColumn / columnThenRow follow
  /// the item's rotation.
  PD_NESTED_ENUM(Area, int32_t, self = 0, adjacent = 1, diagonal = 2, top = 3, bottom = 4,
                 column = 5, left = 6, right = 7, row = 8, board = 9, comboTarget = 10,
                 oneSpaceOver = 11, connected = 12, rowThenColumn = 13, columnThenRow = 14,
                 rightRotational = 15, bottomRotation = 16, leftRotational = 17, topRotational = 18,
                 undefined = 19, ItemEffectArea = 20, myPlaySpace = 21, toteHand = 22,
                 diagonalLine = 23);

  PD_NESTED_ENUM(AreaDistance, int32_t, all = 0, closest = 1, adjacent = 2);

  /// What a tap in combat does: use at once, select for a combo, or start a move within moveArea.
  PD_NESTED_ENUM(PlayType, int32_t, Active = 0, Combo = 1, Movable = 2);

  /// Item kinds. Any, Grid and GridEmpty are filters (any item, grid cells, empty grid cells);
  /// undefined marks no type.
  PD_NESTED_ENUM(ItemType, int32_t, Any = 0, Grid = 1, GridEmpty = 2, Weapon = 3, Armor = 4,
                 Shield = 5, Accessory = 6, Bow = 7, Arrow = 8, Consumable = 9, Gold = 10,
                 Mana = 11, Key = 12, Curse = 13, Ingredient = 14, Wand = 15, Book = 16,
                 Cleaver = 17, Clothing = 18, Helmet = 19, Footwear = 20, Fish = 21, Relic = 22,
                 Glove = 23, Magic = 24, Gem = 25, ManaStone = 26, Structure = 27, undefined = 28,
                 Ring = 29, Rune = 30, Sigil = 31, Carving = 32, Component = 33, Potion = 34,
                 Core = 35);

  PD_NESTED_ENUM(Rarity, int32_t, Common = 0, Uncommon = 1, Rare = 2, Legendary = 3);

  /// The player figure's animation when the item is used.
  PD_NESTED_ENUM(PlayerAnimation, int32_t, Attack = 0, OverheadAttack = 1, UseItem = 2, Block = 3,
                 Hurt = 4, FireArrow = 5);

  /// When something fires and where the causing item must lie, relative to the owning item.
  struct Trigger {
    /// The game events that reach items through the combat flow's single entry.
    PD_NESTED_ENUM(ActionTrigger, int32_t, constant = 0, onUse = 1, onCombo = 2, onDestroy = 3,
                   onAdd = 4, onRemove = 5, onTurnStart = 6, onTurnEnd = 7, onCombatStart = 8,
                   onCombatEnd = 9, onKillEnemy = 10, onStart = 11, onRotate = 12, onOutOfUses = 13,
                   onComboSelect = 14, onComboUse = 15, onTakeDamage = 16, constantEarly = 17,
                   useEarly = 18, onKillNonSummonEnemy = 19, onMovePast = 20, onMoveFinish = 21,
                   onMoveCollide = 22, onFullCharge = 23, onMoveCombat = 24, onScratch = 25,
                   onSummonCarving = 26, constantClearWhile = 27, useLate = 28, whenAttacked = 29,
                   onSummonCarvingLate = 30, onSummonCarvingEarly = 31, onDie = 32);

    ActionTrigger trigger = ActionTrigger::onUse;
    /// Item types a causing item must have: a wanted list, where `Any` takes every item.
    std::vector<ItemType> types{ItemType::Any};
    /// Areas in which a causing item must lie.
    std::vector<Area> areas{Area::self};
    AreaDistance areaDistance = AreaDistance::all;

    void Describe(engine::FieldVisitor& v);
  };

  /// A lasting mark on an item (locked, heavy, disabled, ...).
  struct ItemStatusEffect {
    PD_NESTED_ENUM(Type, int32_t, disabled = 0, enflamed = 1, locked = 2, heavy = 3, conductive = 4,
                   buoyant = 5, projectile = 6, AddToManaCost = 7, AddToEnergyCost = 8,
                   canBePlayedOverOtherItems = 9, ductTape = 10, canBeUsedByCR8Directly = 11,
                   runsAutomaticallyOnCoreUse = 12, strengthBasedOnDistance = 13,
                   cannotBeFoundInStores = 14, AddToGoldCost = 15, piercing = 16, cantBeSold = 17,
                   spawnsEvent = 18, allowsItemsInIllusorySpaces = 19,
                   CR8ChargesReverseWhenOffGrid = 20);
    PD_NESTED_ENUM(Length, int32_t, whileActive = 0, turns = 1, combats = 2, permanent = 3);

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
    PD_NESTED_ENUM(
        Type, int32_t, Damage = 0, Block = 1, HP = 2, AP = 3, MaxHP = 4, Luck = 5, Poison = 6,
        Regen = 7, Spikes = 8, Haste = 9, Slow = 10, Rage = 11, Weak = 12, resetUses = 13,
        resetUsesPerCombat = 14, resetUsesPerTurn = 15, ToughHide = 16,
        // 17, 18 and 33 are retired kinds that nothing acts on; content may still name them.
        xxxOLD2xxx = 17, xxxOLD3xxx = 18, Destroy = 19, Activate = 20, AddToStack = 21,
        ModifierMultiplier = 22, Vampire = 23, ItemStatusEffect = 24, Mana = 25, Dodge = 26,
        AddCharge = 27, ResetCharges = 28, AllStatusEffects = 29, AddDamageToScratch = 30,
        AddToMaxMana = 31, DrawToteCarvings = 32, xxxOldxxx = 33, DiscardCarving = 34, Burn = 35,
        BanishCarving = 36, ChangeCostOfReorganize = 37);
    PD_NESTED_ENUM(Target, int32_t, unspecified = 0, player = 1, enemy = 2, allEnemies = 3,
                   everyone = 4, reactiveEnemy = 5);
    /// In a modifier: whether the effect adds to or multiplies the matching totals.
    PD_NESTED_ENUM(MathematicalType, int32_t, summative = 0, multiplicative = 1);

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
    PD_NESTED_ENUM(Type, int32_t, total = 0, perCombat = 1, perTurn = 2);

    Type type = Type::total;
    /// Uses allowed.
    float value = 0;
    /// Uses left; kUnset until start-up copies `value` into it.
    float currentValue = kUnset;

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
    PD_NESTED_ENUM(MovementType, int32_t, global = 0, local = 1);
    PD_NESTED_ENUM(MovementLength, int32_t, oneSpace = 0, untilHit = 1, random = 2);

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
    PD_NESTED_ENUM(Length, int32_t, whileActive = 0, forTurn = 1, forCombat = 2, untilRotate = 3,
                   untilUse = 4, permanent = 5, whileComboing = 6);

    /// Text key of the modifier's card line.
    std::string descriptionKey;
    /// Text key of the trigger's wording on the card.
    std::string triggerKey;
    /// Override number for the card, kUnset for none.
    float replaceXOverrideValue = kUnset;
    std::shared_ptr<Trigger> trigger;
    SharedList<std::shared_ptr<Effect>> effects;
    /// Item types it may change (a wanted list); start-up fills [Any] when empty.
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
    PD_NESTED_ENUM(CreateType, int32_t, set = 0, replace = 1, inOrder = 2, trueRandom = 3,
                   byType = 4);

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
    PD_NESTED_ENUM(Type, int32_t, energy = 0, mana = 1, gold = 2);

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
    /// Designer amount; kUnset means no base amount.
    int32_t baseValue = 0;
    /// Amount after cost modifiers; kUnset when unset.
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

  /// Enemies hit in one resolution, shared by its applications.
  using EnemiesHit = std::shared_ptr<std::vector<engine::Ref<Enemy>>>;

 protected:
  Item2Types() = default;
};

}  // namespace game
