#include "items/Item2.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ContextMenuButtonAndCost.h"
#include "items/SpecialItem.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/Player.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"

namespace game {

using engine::EnumInfo;
using engine::Field;
using engine::FieldVisitor;

namespace {
// Runtime state that neither templates nor saves carry; described so that debugging sees it.
}  // namespace

PD_REGISTER_COMPONENT(Item2) {}

Item2::Item2() = default;
Item2::~Item2() = default;

// Which fields travel where: designer fields come from templates, and only the ones a saved run
// needs are saved; runtime fields never come from templates, and only some are saved. Handles to
// scene objects are found again at start-up and are not described.
void Item2::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "isAvailableInDemo", isAvailableInDemo, engine::kNoSave);
  Field(v, "isStandard", isStandard, engine::kNoSave);
  Field(v, "displayName", displayName, engine::kRunTimeOnly);
  Field(v, "itemType", itemType);
  Field(v, "rarity", rarity);
  Field(v, "originalCost", originalCost);
  Field(v, "cost", cost, engine::kNoTemplate);
  Field(v, "isOwned", isOwned, engine::kRunTimeOnly);
  Field(v, "playType", playType);
  Field(v, "costs", costs);
  Field(v, "sigilEnergy", sigilEnergy, engine::kNoSave);
  Field(v, "charges", charges, engine::kNoSave);
  Field(v, "currentCharges", currentCharges, engine::kRunTimeOnly);
  Field(v, "playerAnimation", playerAnimation);
  Field(v, "descriptions", descriptions);
  Field(v, "moveArea", moveArea, engine::kNoSave);
  Field(v, "moveDistance", moveDistance, engine::kNoSave);
  Field(v, "validForZones", validForZones, engine::kNoSave);
  Field(v, "validForCharacters", validForCharacters, engine::kNoSave);
  Field(v, "combatEffects", combatEffects);
  Field(v, "usesLimits", usesLimits);
  Field(v, "createEffects", createEffects);
  Field(v, "modifiers", modifiers);
  Field(v, "movementEffects", movementEffects);
  Field(v, "modifierModifiers", modifierModifiers, engine::kNoSave);
  Field(v, "addModifiers", addModifiers);
  Field(v, "activeItemStatusEffects", activeItemStatusEffects);
  Field(v, "contextMenuOptions", contextMenuOptions);
  Field(v, "modifierTotals", modifierTotals, engine::kRunTimeOnly);
  Field(v, "effectTotals", effectTotals, engine::kRunTimeOnly);
  Field(v, "appliedModifierModifiers", appliedModifierModifiers, engine::kNoTemplate);
  Field(v, "appliedModifiers", appliedModifiers, engine::kNoTemplate);
  Field(v, "isDiscounted", isDiscounted, engine::kNoTemplate);
  Field(v, "canBeComboed", canBeComboed, engine::kRunTimeOnly);
  Field(v, "isChosenAsComboRecepient", isChosenAsComboRecepient, engine::kRunTimeOnly);
  Field(v, "isForSale", isForSale, engine::kNoTemplate);
  Field(v, "destroyed", destroyed, engine::kNoTemplate);
  Field(v, "lastNumberOfModifiers", lastNumberOfModifiers, engine::kRunTimeOnly);
}

// Records are written whole: every field of a nested record travels with it.

void Item2::Trigger::Describe(FieldVisitor& v) {
  Field(v, "trigger", trigger);
  Field(v, "types", types);
  Field(v, "areas", areas);
  Field(v, "areaDistance", areaDistance);
}

std::shared_ptr<Item2::ItemStatusEffect> Item2::ItemStatusEffect::Clone() const {
  return std::make_shared<ItemStatusEffect>(*this);
}

void Item2::ItemStatusEffect::Describe(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "length", length);
  Field(v, "num", num);
  Field(v, "source", source);
  game::Field(v, "prefabs", prefabs);
}

std::shared_ptr<Item2::Effect> Item2::Effect::Clone() const {
  return std::make_shared<Effect>(*this);
}

void Item2::Effect::Describe(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "value", value);
  Field(v, "target", target);
  Field(v, "mathematicalType", mathematicalType);
  game::Field(v, "itemStatusEffect", itemStatusEffect);
}

void Item2::EffectTotal::EffectPiece::Describe(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "value", value);
  Field(v, "numberOfTimes", numberOfTimes);
  Field(v, "mathematicalType", mathematicalType);
}

void Item2::EffectTotal::Describe(FieldVisitor& v) {
  Field(v, "trigger", trigger);
  Field(v, "effectPieces", effectPieces);
  Field(v, "effect", effect);
  Field(v, "multiplier", multiplier);
}

void Item2::LimitedUses::Describe(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "value", value);
  Field(v, "currentValue", currentValue);
}

void Item2::CombattEffect::Describe(FieldVisitor& v) {
  Field(v, "trigger", trigger);
  Field(v, "effect", effect);
}

void Item2::MovementEffect::Describe(FieldVisitor& v) {
  Field(v, "trigger", trigger);
  Field(v, "itemsToMove", itemsToMove);
  Field(v, "movementAmount", movementAmount);
  Field(v, "rotationAmount", rotationAmount);
  Field(v, "movementType", movementType);
  Field(v, "movementLength", movementLength);
}

std::shared_ptr<Item2::Modifier> Item2::Modifier::Clone() const {
  return std::make_shared<Modifier>(*this);
}

void Item2::Modifier::Describe(FieldVisitor& v) {
  Field(v, "descriptionKey", descriptionKey);
  Field(v, "triggerKey", triggerKey);
  Field(v, "replaceXOverrideValue", replaceXOverrideValue);
  Field(v, "trigger", trigger);
  game::Field(v, "effects", effects);
  game::Field(v, "typesToModify", typesToModify);
  game::Field(v, "areasToModify", areasToModify);
  Field(v, "areaDistance", areaDistance);
  Field(v, "length", length);
  Field(v, "name", name);
  Field(v, "stackable", stackable);
  Field(v, "origin", origin);
  Field(v, "lengthForThisModifier", lengthForThisModifier);
}

void Item2::ModifierTotal::EffectPiece::Describe(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "value", value);
  Field(v, "mathematicalType", mathematicalType);
}

void Item2::ModifierTotal::Describe(FieldVisitor& v) {
  Field(v, "trigger", trigger);
  Field(v, "effectPieces", effectPieces);
  Field(v, "modifier", modifier);
}

void Item2::AddModifier::Describe(FieldVisitor& v) {
  Field(v, "descriptionKey", descriptionKey);
  Field(v, "trigger", trigger);
  Field(v, "typesToModify", typesToModify);
  Field(v, "areasToModify", areasToModify);
  Field(v, "areaDistance", areaDistance);
  Field(v, "modifier", modifier);
  Field(v, "lengthForThisModifier", lengthForThisModifier);
}

void Item2::CreateEffect::Describe(FieldVisitor& v) {
  Field(v, "trigger", trigger);
  Field(v, "createType", createType);
  Field(v, "areasToCreateTheItem", areasToCreateTheItem);
  Field(v, "itemsToCreate", itemsToCreate);
  Field(v, "typesToCreate", typesToCreate);
  Field(v, "raritiesToCreate", raritiesToCreate);
  Field(v, "descriptor", descriptor);
}

void Item2::Cost::CostModifier::Describe(FieldVisitor& v) {
  Field(v, "length", length);
  Field(v, "value", value);
}

void Item2::Cost::Describe(FieldVisitor& v) {
  Field(v, "originalCost", originalCost);
  Field(v, "type", type);
  Field(v, "baseValue", baseValue);
  Field(v, "currentValue", currentValue);
  Field(v, "source", source);
  Field(v, "costModifiers", costModifiers);
}

Item2::ActiveMovementEffect::ActiveMovementEffect(engine::Ref<Item2> item,
                                                  std::shared_ptr<MovementEffect> movementEffect)
    : item(item), movementEffect(std::move(movementEffect)) {}
Item2::ActiveCreateEffect::ActiveCreateEffect(engine::Ref<Item2> item,
                                              std::shared_ptr<CreateEffect> createEffect)
    : item(item), createEffect(std::move(createEffect)) {}
Item2::ActiveEffect::ActiveEffect(engine::Ref<Item2> item, std::shared_ptr<EffectTotal> effect)
    : item(item), effect(std::move(effect)) {}
Item2::ActiveModifiers::ActiveModifiers(engine::Ref<Item2> item, std::shared_ptr<Modifier> effect)
    : item(item), effect(std::move(effect)) {}
Item2::ActiveAddModifiers::ActiveAddModifiers(engine::Ref<Item2> item,
                                              std::shared_ptr<AddModifier> effect)
    : item(item), effect(std::move(effect)) {}
Item2::ActiveSpecialEffects::ActiveSpecialEffects(engine::Ref<Item2> item,
                                                  engine::Ref<SpecialItem> effect)
    : item(item), effect(effect) {}
Item2::ActiveValueChangers::ActiveValueChangers(engine::Ref<Item2> item,
                                                engine::Ref<ValueChanger> effect)
    : item(item), effect(effect) {}

// Member names as content files spell them, with the values saves and tables rely on.

const EnumInfo& EnumInfoOf(Item2::Area*) {
  static const EnumInfo info{{
      {"self", 0},
      {"adjacent", 1},
      {"diagonal", 2},
      {"top", 3},
      {"bottom", 4},
      {"column", 5},
      {"left", 6},
      {"right", 7},
      {"row", 8},
      {"board", 9},
      {"comboTarget", 10},
      {"oneSpaceOver", 11},
      {"connected", 12},
      {"rowThenColumn", 13},
      {"columnThenRow", 14},
      {"rightRotational", 15},
      {"bottomRotation", 16},
      {"leftRotational", 17},
      {"topRotational", 18},
      {"undefined", 19},
      {"ItemEffectArea", 20},
      {"myPlaySpace", 21},
      {"toteHand", 22},
      {"diagonalLine", 23},
  }};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::AreaDistance*) {
  static const EnumInfo info{{{"all", 0}, {"closest", 1}, {"adjacent", 2}}};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::PlayType*) {
  static const EnumInfo info{{{"Active", 0}, {"Combo", 1}, {"Movable", 2}}};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::ItemType*) {
  static const EnumInfo info{{
      {"Any", 0},       {"Grid", 1},       {"GridEmpty", 2},  {"Weapon", 3},     {"Armor", 4},
      {"Shield", 5},    {"Accessory", 6},  {"Bow", 7},        {"Arrow", 8},      {"Consumable", 9},
      {"Gold", 10},     {"Mana", 11},      {"Key", 12},       {"Curse", 13},     {"Ingredient", 14},
      {"Wand", 15},     {"Book", 16},      {"Cleaver", 17},   {"Clothing", 18},  {"Helmet", 19},
      {"Footwear", 20}, {"Fish", 21},      {"Relic", 22},     {"Glove", 23},     {"Magic", 24},
      {"Gem", 25},      {"ManaStone", 26}, {"Structure", 27}, {"undefined", 28}, {"Ring", 29},
      {"Rune", 30},     {"Sigil", 31},     {"Carving", 32},   {"Component", 33}, {"Potion", 34},
      {"Core", 35},
  }};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::Rarity*) {
  static const EnumInfo info{{{"Common", 0}, {"Uncommon", 1}, {"Rare", 2}, {"Legendary", 3}}};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::PlayerAnimation*) {
  static const EnumInfo info{{
      {"Attack", 0},
      {"OverheadAttack", 1},
      {"UseItem", 2},
      {"Block", 3},
      {"Hurt", 4},
      {"FireArrow", 5},
  }};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::Trigger::ActionTrigger*) {
  static const EnumInfo info{{
      {"constant", 0},
      {"onUse", 1},
      {"onCombo", 2},
      {"onDestroy", 3},
      {"onAdd", 4},
      {"onRemove", 5},
      {"onTurnStart", 6},
      {"onTurnEnd", 7},
      {"onCombatStart", 8},
      {"onCombatEnd", 9},
      {"onKillEnemy", 10},
      {"onStart", 11},
      {"onRotate", 12},
      {"onOutOfUses", 13},
      {"onComboSelect", 14},
      {"onComboUse", 15},
      {"onTakeDamage", 16},
      {"constantEarly", 17},
      {"useEarly", 18},
      {"onKillNonSummonEnemy", 19},
      {"onMovePast", 20},
      {"onMoveFinish", 21},
      {"onMoveCollide", 22},
      {"onFullCharge", 23},
      {"onMoveCombat", 24},
      {"onScratch", 25},
      {"onSummonCarving", 26},
      {"constantClearWhile", 27},
      {"useLate", 28},
      {"whenAttacked", 29},
      {"onSummonCarvingLate", 30},
      {"onSummonCarvingEarly", 31},
      {"onDie", 32},
  }};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::ItemStatusEffect::Type*) {
  static const EnumInfo info{{
      {"disabled", 0},
      {"enflamed", 1},
      {"locked", 2},
      {"heavy", 3},
      {"conductive", 4},
      {"buoyant", 5},
      {"projectile", 6},
      {"AddToManaCost", 7},
      {"AddToEnergyCost", 8},
      {"canBePlayedOverOtherItems", 9},
      {"ductTape", 10},
      {"canBeUsedByCR8Directly", 11},
      {"runsAutomaticallyOnCoreUse", 12},
      {"strengthBasedOnDistance", 13},
      {"cannotBeFoundInStores", 14},
      {"AddToGoldCost", 15},
      {"piercing", 16},
      {"cantBeSold", 17},
      {"spawnsEvent", 18},
      {"allowsItemsInIllusorySpaces", 19},
      {"CR8ChargesReverseWhenOffGrid", 20},
  }};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::ItemStatusEffect::Length*) {
  static const EnumInfo info{{{"whileActive", 0}, {"turns", 1}, {"combats", 2}, {"permanent", 3}}};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::Effect::Type*) {
  static const EnumInfo info{{
      {"Damage", 0},
      {"Block", 1},
      {"HP", 2},
      {"AP", 3},
      {"MaxHP", 4},
      {"Luck", 5},
      {"Poison", 6},
      {"Regen", 7},
      {"Spikes", 8},
      {"Haste", 9},
      {"Slow", 10},
      {"Rage", 11},
      {"Weak", 12},
      {"resetUses", 13},
      {"resetUsesPerCombat", 14},
      {"resetUsesPerTurn", 15},
      {"ToughHide", 16},
      {"xxxOLD2xxx", 17},
      {"xxxOLD3xxx", 18},
      {"Destroy", 19},
      {"Activate", 20},
      {"AddToStack", 21},
      {"ModifierMultiplier", 22},
      {"Vampire", 23},
      {"ItemStatusEffect", 24},
      {"Mana", 25},
      {"Dodge", 26},
      {"AddCharge", 27},
      {"ResetCharges", 28},
      {"AllStatusEffects", 29},
      {"AddDamageToScratch", 30},
      {"AddToMaxMana", 31},
      {"DrawToteCarvings", 32},
      {"xxxOldxxx", 33},
      {"DiscardCarving", 34},
      {"Burn", 35},
      {"BanishCarving", 36},
      {"ChangeCostOfReorganize", 37},
  }};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::Effect::Target*) {
  static const EnumInfo info{{
      {"unspecified", 0},
      {"player", 1},
      {"enemy", 2},
      {"allEnemies", 3},
      {"everyone", 4},
      {"reactiveEnemy", 5},
  }};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::Effect::MathematicalType*) {
  static const EnumInfo info{{{"summative", 0}, {"multiplicative", 1}}};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::LimitedUses::Type*) {
  static const EnumInfo info{{{"total", 0}, {"perCombat", 1}, {"perTurn", 2}}};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::MovementEffect::MovementType*) {
  static const EnumInfo info{{{"global", 0}, {"local", 1}}};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::MovementEffect::MovementLength*) {
  static const EnumInfo info{{{"oneSpace", 0}, {"untilHit", 1}, {"random", 2}}};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::Modifier::Length*) {
  static const EnumInfo info{{
      {"whileActive", 0},
      {"forTurn", 1},
      {"forCombat", 2},
      {"untilRotate", 3},
      {"untilUse", 4},
      {"permanent", 5},
      {"whileComboing", 6},
  }};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::CreateEffect::CreateType*) {
  static const EnumInfo info{{
      {"set", 0},
      {"replace", 1},
      {"inOrder", 2},
      {"trueRandom", 3},
      {"byType", 4},
  }};
  return info;
}

const EnumInfo& EnumInfoOf(Item2::Cost::Type*) {
  static const EnumInfo info{{{"energy", 0}, {"mana", 1}, {"gold", 2}}};
  return info;
}

// ---- Trigger matching and effect collection -------------------------------------------------
//
// These use only the fields and inline parts of the placed-item handle and the grid cell, so the
// item library carries no link-time dependency on the backpack library.

namespace {

using engine::Ref;
using ActionTrigger = Item2::Trigger::ActionTrigger;

bool Contains(const std::vector<ActionTrigger>& triggers, ActionTrigger t) {
  return std::find(triggers.begin(), triggers.end(), t) != triggers.end();
}

template <class T>
bool Holds(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool SharesType(const std::vector<Item2::ItemType>& a, const std::vector<Item2::ItemType>& b) {
  return Item2::ShareItemTypes(a, b);
}

// A causing item matches a trigger when it lies in the found items and has one of the trigger's
// types (or the trigger takes any type). A destroyed causing item lies nowhere.
bool CauseMatches(const Ref<Item2>& cause, const std::vector<Ref<Item2>>& found,
                  const Item2::Trigger& trigger) {
  Item2* c = cause.Get();
  if (!c || !Holds(found, cause)) return false;
  return SharesType(c->itemType, trigger.types) || Holds(trigger.types, Item2::ItemType::Any);
}

// The common match of every collector but the modifiers': the first matching causing item of a
// source whose trigger kind fires, or null.
Item2* FirstMatchingCause(Item2& item, const std::vector<ActionTrigger>& triggers,
                          const std::vector<Ref<Item2>>& activeItems, const Item2::Trigger* trigger,
                          std::vector<Ref<Item2>>* allMatches = nullptr) {
  if (!trigger || !Contains(triggers, trigger->trigger)) return nullptr;
  std::vector<Ref<Item2>> found;
  std::vector<Ref<GridSquare>> cells;
  item.FindItemsAndGridsinArea(found, cells, trigger->areas, Item2::AreaDistance::all);
  Item2* first = nullptr;
  for (const Ref<Item2>& cause : activeItems) {
    if (!CauseMatches(cause, found, *trigger)) continue;
    if (!first) first = cause.Get();
    if (!allMatches) break;
    allMatches->push_back(cause);
  }
  return first;
}

engine::Vec2 ReadingSize(const Item2& item) {
  const ItemMovement* handle = item.itemMovement.Get();
  return handle ? handle->size : engine::Vec2{};
}

bool InGrid(const Item2& item) {
  const ItemMovement* handle = item.itemMovement.Get();
  return handle && handle->inGrid;
}

}  // namespace

void Item2::ConsiderEffects(const std::vector<ActionTrigger>& triggers,
                            const std::vector<Ref<Item2>>& activeItems,
                            std::vector<ActiveEffect>& activeEffects) {
  for (const auto& total : effectTotals) {
    if (!total) continue;
    if (FirstMatchingCause(*this, triggers, activeItems, total->trigger.get()))
      activeEffects.emplace_back(this, total);
  }
}

void Item2::ConsiderModifiers(const std::vector<ActionTrigger>& triggers,
                              const std::vector<Ref<Item2>>& activeItems,
                              std::vector<ActiveModifiers>& activeEffects) {
  for (const auto& modifier : modifiers) {
    if (!modifier || !modifier->trigger) continue;
    const Trigger& t = *modifier->trigger;
    if (!Contains(triggers, t.trigger)) continue;
    std::vector<Ref<Item2>> found;
    std::vector<Ref<GridSquare>> cells;
    FindItemsAndGridsinArea(found, cells, t.areas, t.areaDistance, nullptr, &t.types);
    for (const Ref<Item2>& cause : activeItems) {
      if (!CauseMatches(cause, found, t)) continue;
      activeEffects.emplace_back(this, modifier);
      if (!modifier->stackable) break;
    }
    const bool lineDown =
        Holds(t.areas, Area::top) || Holds(t.areas, Area::bottom) || Holds(t.areas, Area::column);
    const bool lineAcross =
        Holds(t.areas, Area::left) || Holds(t.areas, Area::right) || Holds(t.areas, Area::row);
    if (Holds(t.types, ItemType::Grid)) {
      // Line areas count positions along the line, so a wide item counts each row (or column) once.
      std::vector<float> ys, xs;
      for (const Ref<GridSquare>& cellRef : cells) {
        GridSquare* cell = cellRef.Get();
        if (!cell) continue;
        const engine::Vec3 p = cell->transform()->position();
        if (lineDown) {
          if (Holds(ys, p.y)) continue;
          ys.push_back(p.y);
        }
        if (lineAcross) {
          if (Holds(xs, p.x)) continue;
          xs.push_back(p.x);
        }
        activeEffects.emplace_back(this, modifier);
        if (!modifier->stackable) break;
      }
    } else if (Holds(t.types, ItemType::GridEmpty)) {
      for (const Ref<GridSquare>& cellRef : cells) {
        GridSquare* cell = cellRef.Get();
        engine::SpriteRenderer* r = cell ? cell->spriteRenderer.Get() : nullptr;
        if (!r || !r->enabled()) continue;
        activeEffects.emplace_back(this, modifier);
        if (!modifier->stackable) break;
      }
    }
  }
}

void Item2::ConsiderSpecialEffects(const std::vector<ActionTrigger>& triggers,
                                   const std::vector<Ref<Item2>>& activeItems,
                                   std::vector<ActiveSpecialEffects>& activeEffects) {
  for (SpecialItem* special : gameObject()->GetComponentsInChildren<SpecialItem>()) {
    if (!special->trigger) continue;
    if (FirstMatchingCause(*this, triggers, activeItems, special->trigger.get()))
      activeEffects.emplace_back(this, special);
  }
}

void Item2::ConsiderAddModifiers(const std::vector<ActionTrigger>& triggers,
                                 const std::vector<Ref<Item2>>& activeItems,
                                 std::vector<ActiveAddModifiers>& activeEffects) {
  for (const auto& addModifier : addModifiers) {
    if (!addModifier) continue;
    std::vector<Ref<Item2>> matches;
    FirstMatchingCause(*this, triggers, activeItems, addModifier->trigger.get(), &matches);
    for (size_t i = 0; i < matches.size(); ++i) activeEffects.emplace_back(this, addModifier);
  }
}

void Item2::ConsiderCreateEffects(const std::vector<ActionTrigger>& triggers,
                                  const std::vector<Ref<Item2>>& activeItems,
                                  std::vector<ActiveCreateEffect>& activeCreateEffects) {
  for (const auto& create : createEffects) {
    if (!create) continue;
    if (FirstMatchingCause(*this, triggers, activeItems, create->trigger.get()))
      activeCreateEffects.emplace_back(this, create);
  }
}

void Item2::ConsiderMovementEffects(const std::vector<ActionTrigger>& triggers,
                                    const std::vector<Ref<Item2>>& activeItems,
                                    std::vector<ActiveMovementEffect>& activeMovementEffects) {
  for (const auto& movement : movementEffects) {
    if (!movement) continue;
    if (FirstMatchingCause(*this, triggers, activeItems, movement->trigger.get()))
      activeMovementEffects.emplace_back(this, movement);
  }
}

void Item2::ConsiderValueChangers(const std::vector<ActionTrigger>& /*triggers*/,
                                  const std::vector<Ref<Item2>>& /*activeItems*/,
                                  std::vector<ActiveValueChangers>& /*activeEffects*/) {}

bool Item2::CheckIfSameTrigger(const Trigger& trigger1, const Trigger& trigger2) {
  auto among = [](ActionTrigger t, std::initializer_list<ActionTrigger> group) {
    return std::find(group.begin(), group.end(), t) != group.end();
  };
  const ActionTrigger a = trigger1.trigger, b = trigger2.trigger;
  const auto summon = {ActionTrigger::onSummonCarving, ActionTrigger::onSummonCarvingLate,
                       ActionTrigger::onSummonCarvingEarly};
  const auto use = {ActionTrigger::onUse, ActionTrigger::useEarly};
  const bool kinds =
      a == b || (among(a, summon) && among(b, summon)) || (among(a, use) && among(b, use));
  if (!kinds) return false;
  for (Area area : trigger1.areas)
    if (!Holds(trigger2.areas, area)) return false;
  for (ItemType type : trigger1.types)
    if (!Holds(trigger2.types, type)) return false;
  return true;
}

void Item2::SetTriggerToSelf(Trigger& trigger) {
  if (trigger.areas.empty()) trigger.areas = {Area::self};
  if (trigger.types.empty()) trigger.types = {ItemType::Any};
}

namespace {

using engine::GameObject;
using engine::Vec2;

// Probe and cell boxes stay a little inside a unit cell: boxes that only touch overlap.
constexpr Vec2 kProbeBox{0.5f, 0.5f};
constexpr Vec2 kCellBox{0.98f, 0.98f};
constexpr float kLineLength = 100.0f;

Item2* ItemOf(engine::BoxCollider2D* collider) {
  return collider ? collider->gameObject()->GetComponentInParent<Item2>() : nullptr;
}

bool HasDuctTape(const Item2& item) {
  for (const auto& mark : item.activeItemStatusEffects)
    if (mark && mark->type == Item2::ItemStatusEffect::Type::ductTape) return true;
  return false;
}

void AddItem(std::vector<Ref<Item2>>& items, Item2* item) {
  if (item && !Holds(items, Ref<Item2>(item))) items.emplace_back(item);
}

void AddCell(std::vector<Ref<GridSquare>>& grids, GridSquare* cell) {
  if (cell && !Holds(grids, Ref<GridSquare>(cell))) grids.emplace_back(cell);
}

Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

// What lies under a half-cell box at `point`; `skip` is never among the found items.
void Probe(std::vector<Ref<Item2>>& items, std::vector<Ref<GridSquare>>& grids, Vec2 point,
           const Item2* skip) {
  for (engine::BoxCollider2D* c : engine::Physics2D::OverlapBoxAll(point, kProbeBox, 0)) {
    GameObject* g = c->gameObject();
    if (g->CompareTag("Item")) {
      Item2* it = ItemOf(c);
      if (it != skip) AddItem(items, it);
    }
    if (g->CompareTag("GridSquare")) AddCell(grids, g->GetComponent<GridSquare>());
  }
}

// Cells along the line always count; the items on it by the distance mode.
void Line(std::vector<Ref<Item2>>& items, std::vector<Ref<GridSquare>>& grids, Vec2 start,
          Vec2 direction, Item2::AreaDistance distance, const std::vector<Item2::ItemType>* types,
          const Item2* self) {
  std::vector<std::pair<Item2*, engine::BoxCollider2D*>> onLine;
  for (const engine::RaycastHit2D& hit :
       engine::Physics2D::RaycastAll(start, direction, kLineLength)) {
    engine::BoxCollider2D* c = hit.collider.Get();
    if (!c) continue;
    GameObject* g = c->gameObject();
    if (g->CompareTag("GridSquare")) AddCell(grids, g->GetComponent<GridSquare>());
    if (!g->CompareTag("Item")) continue;
    Item2* it = ItemOf(c);
    if (!it || it == self) continue;
    if (std::none_of(onLine.begin(), onLine.end(), [&](const auto& e) { return e.first == it; }))
      onLine.emplace_back(it, c);
  }
  if (distance == Item2::AreaDistance::all) {
    for (const auto& e : onLine) AddItem(items, e.first);
  } else if (distance == Item2::AreaDistance::closest) {
    auto passes = [&](const Item2& it) {
      return !types || Holds(*types, Item2::ItemType::Any) || SharesType(*types, it.itemType) ||
             HasDuctTape(it);
    };
    Item2* best = nullptr;
    float bestDistance = 999;
    for (const auto& [it, c] : onLine) {
      if (!passes(*it)) continue;
      const engine::Rect b = c->WorldBounds();
      const float d = (Vec2{b.x + b.width / 2, b.y + b.height / 2} - start).Length();
      if (d < bestDistance) {
        bestDistance = d;
        best = it;
      }
    }
    AddItem(items, best);
  }
}

}  // namespace

Item2::Area Item2::TranslateArea(Area area, const engine::Transform& transform) {
  // A reading just below 360 rounds up to 360, which is the same quarter turn as 0.
  const float snapped = std::fmod(
      std::nearbyint(engine::NormalizeAngle(transform.rotation()) / 90.0f) * 90.0f, 360.0f);
  auto near = [snapped](float a) { return std::fabs(snapped - a) <= 1.0f; };
  int quarter = -1;
  if (near(0))
    quarter = 0;
  else if (near(90))
    quarter = 1;
  else if (near(180))
    quarter = 2;
  else if (near(270) || near(-90))
    quarter = 3;
  auto pick = [quarter](Area a0, Area a90, Area a180, Area a270, Area none) {
    switch (quarter) {
      case 0:
        return a0;
      case 1:
        return a90;
      case 2:
        return a180;
      case 3:
        return a270;
      default:
        return none;
    }
  };
  switch (area) {
    case Area::rowThenColumn:
      return pick(Area::row, Area::column, Area::row, Area::column, Area::row);
    case Area::columnThenRow:
      return pick(Area::column, Area::row, Area::column, Area::row, Area::column);
    case Area::rightRotational:
      return pick(Area::right, Area::top, Area::left, Area::bottom, area);
    case Area::bottomRotation:
      return pick(Area::bottom, Area::right, Area::top, Area::left, area);
    case Area::leftRotational:
      return pick(Area::left, Area::bottom, Area::right, Area::top, area);
    case Area::topRotational:
      return pick(Area::top, Area::left, Area::bottom, Area::right, area);
    default:
      return area;
  }
}

std::vector<GameObject*> Item2::FindGridSpaces() {
  std::vector<GameObject*> cells;
  engine::Transform* t = transform();
  for (engine::BoxCollider2D* c : gameObject()->GetComponentsInChildren<engine::BoxCollider2D>()) {
    const Vec2 offset = c->offset(), size = c->size();
    for (int i = 0; i < size.x; ++i) {
      for (int j = 0; j < size.y; ++j) {
        t->SetRotation(std::nearbyint(t->rotation()));
        const Vec2 local{offset.x + i - size.x / 2 + 0.5f, offset.y + j - size.y / 2 + 0.5f};
        const Vec2 at = engine::RotateVec(local, t->rotation()) + Flat(t->position());
        for (engine::BoxCollider2D* hit : engine::Physics2D::OverlapBoxAll(at, kCellBox, 0)) {
          GameObject* g = hit->gameObject();
          if (g == gameObject() || !g->CompareTag("GridSquare")) continue;
          if (!Holds(cells, g)) cells.push_back(g);
        }
      }
    }
  }
  return cells;
}

void Item2::FindItemsAndGridsinArea(std::vector<Ref<Item2>>& items,
                                    std::vector<Ref<GridSquare>>& grids,
                                    const std::vector<Area>& areas, AreaDistance areaDistance,
                                    std::vector<Ref<Item2>>* connectingItems,
                                    const std::vector<ItemType>* validTypes) {
  std::vector<Ref<Item2>> ownConnecting;
  if (!connectingItems) connectingItems = &ownConnecting;
  const std::vector<ItemType> anyType{ItemType::Any};
  if (!validTypes) validTypes = &anyType;

  const Ref<Item2> me(this);
  const std::vector<GameObject*> under = FindGridSpaces();
  const Vec2 up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
  auto probe = [&](Vec2 p) { Probe(items, grids, p, this); };
  auto line = [&](Vec2 from, Vec2 dir) {
    Line(items, grids, from, dir, areaDistance, validTypes, this);
  };
  const bool near = areaDistance == AreaDistance::adjacent;

  for (Area area : areas) {
    area = TranslateArea(area, *transform());
    if (area == Area::self) {
      AddItem(items, this);
      continue;
    }
    if (area == Area::board) {
      for (Item2* other : engine::World::FindObjectsOfType<Item2>())
        if (other != this && InGrid(*other)) AddItem(items, other);
      for (GridSquare* cell : engine::World::FindObjectsOfType<GridSquare>()) AddCell(grids, cell);
      continue;
    }
    for (GameObject* cell : under) {
      const Vec2 p = Flat(cell->transform()->position());
      switch (area) {
        case Area::adjacent:
          for (Vec2 d : {up, down, left, right}) probe(p + d);
          break;
        case Area::diagonal:
          for (Vec2 d : {up + left, down + left, up + right, down + right}) probe(p + d);
          break;
        case Area::top:
          near ? probe(p + up) : line(p, up);
          break;
        case Area::bottom:
          near ? probe(p + down) : line(p, down);
          break;
        case Area::left:
          near ? probe(p + left) : line(p, left);
          break;
        case Area::right:
          near ? probe(p + right) : line(p, right);
          break;
        case Area::column:
          if (near) {
            probe(p + up);
            probe(p + down);
          } else {
            line(p, down);
            line(p, up);
          }
          break;
        case Area::row:
          if (near) {
            probe(p + right);
            probe(p + left);
          } else {
            line(p, left);
            line(p, right);
          }
          break;
        case Area::oneSpaceOver:
          for (Vec2 d : {up, down, right, left}) probe(p + d * 2);
          break;
        case Area::ItemEffectArea:
          for (engine::Transform* child : transform()->children())
            if (child->gameObject()->CompareTag("ItemEffectArea")) probe(Flat(child->position()));
          break;
        case Area::myPlaySpace:
          probe(p);
          break;
        case Area::connected:
          if (GameFlowManager* flow = engine::World::FindObjectOfType<GameFlowManager>())
            for (const PathFinding::TransformAndPath& found :
                 flow->FindAllItemsOfTypeConnected(this))
              if (found.t) AddItem(items, found.t->gameObject()->GetComponentInParent<Item2>());
          break;
        case Area::diagonalLine:
          for (int k = 1; k <= 4; ++k)
            for (Vec2 d : {up + left, down + left, up + right, down + right}) probe(p + d * k);
          break;
        default:
          // comboTarget and undefined cover nothing; toteHand waits on the carving deck (see
          // the header).
          break;
      }
    }
  }

  // Items outside the grid never lie in an area, except the searching item itself.
  std::erase_if(items, [&](const Ref<Item2>& r) {
    Item2* it = r.Get();
    return !it || (it != this && !InGrid(*it));
  });
  // An item's own cells are not around it, unless asked for or the item is on its way out.
  if (!destroyed && !Holds(areas, Area::myPlaySpace)) {
    std::erase_if(grids, [&](const Ref<GridSquare>& r) {
      return r.IsNull() || Holds(under, r->gameObject());
    });
  }
  // Duct tape joins areas: whatever touches a taped item in the area is in the area too.
  for (;;) {
    Item2* taped = nullptr;
    for (const Ref<Item2>& r : items) {
      Item2* it = r.Get();
      if (it && it != this && HasDuctTape(*it) && !Holds(*connectingItems, r)) {
        taped = it;
        break;
      }
    }
    if (!taped) break;
    connectingItems->emplace_back(taped);
    taped->FindItemsAndGridsinArea(items, grids, {Area::adjacent}, AreaDistance::adjacent,
                                   connectingItems, nullptr);
    AddItem(items, taped);
  }
  if (!Holds(areas, Area::self)) std::erase(items, me);
  items = SortItemsByPosition(std::move(items));
}

std::vector<Ref<Item2>> Item2::GetAllItemsInGrid() {
  std::vector<Ref<Item2>> inPlay;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>()) {
    if (!item->itemMovement.Get()) continue;
    if (InGrid(*item) || Holds(item->itemType, ItemType::Carving)) inPlay.emplace_back(item);
  }
  return SortItemsByPosition(std::move(inPlay));
}

std::vector<Ref<Item2>> Item2::SortItemsByPosition(std::vector<Ref<Item2>> items) {
  std::erase_if(items, [](const Ref<Item2>& r) { return r.IsNull(); });
  auto keyX = [](const Ref<Item2>& r) {
    return r->transform()->position().x + ReadingSize(*r).x / 2;
  };
  auto keyY = [](const Ref<Item2>& r) {
    return r->transform()->position().y + ReadingSize(*r).y / 2;
  };
  // Left to right first, then top to bottom: the second stable sort keeps the first's order among
  // items of one row.
  std::stable_sort(items.begin(), items.end(),
                   [&](const Ref<Item2>& a, const Ref<Item2>& b) { return keyX(a) < keyX(b); });
  std::stable_sort(items.begin(), items.end(),
                   [&](const Ref<Item2>& a, const Ref<Item2>& b) { return keyY(a) > keyY(b); });
  return items;
}

// ---- Item life and queries ----

namespace {

std::string TrimUpper(const std::string& text) {
  const char* space = " \t\n\r\f\v";
  size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(space);
  std::string out = text.substr(first, last - first + 1);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string Item2::GetDisplayName(const std::string& name) {
  std::string base = name.substr(0, name.find('('));
  size_t lower = base.find("variant");
  size_t upper = base.find("Variant");
  if (lower == std::string::npos && upper == std::string::npos) return TrimUpper(base);
  // Of the two spellings, the one that first appears later decides the cut.
  size_t cut = lower == std::string::npos   ? upper
               : upper == std::string::npos ? lower
                                            : std::max(lower, upper);
  return TrimUpper(base.substr(0, cut));
}

void Item2::OnFirstFrame() {
  canBeComboed = true;
  player = engine::World::FindObjectOfType<Player>();
  gameManager = GameManager::Instance.Get() ? GameManager::Instance.Get()
                                            : engine::World::FindObjectOfType<GameManager>();
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->sortingOrder = 14;
  itemMovement = gameObject()->GetComponent<ItemMovement>();
  // TODO(carving deck): take the carving component here once carvings exist.
  displayName = GetDisplayName(gameObject()->name());
  StartProperties();
  GetEffectTotals();
  currentCharges = 0;

  // The run variant's bonus damage; a reloaded item already carries its "Run modifier".
  auto bonus = RunTypeManager::CheckForRunProperty(RunType::RunProperty::Type::bonusDamage);
  bool hasRunModifier = std::any_of(appliedModifiers.begin(), appliedModifiers.end(),
                                    [](const auto& m) { return m && m->name == "Run modifier"; });
  if (bonus && ShareItemTypes(bonus->itemTypes, {ItemType::Weapon}) && !hasRunModifier) {
    auto modifier = std::make_shared<Modifier>();
    modifier->name = "Run modifier";
    modifier->length = Modifier::Length::permanent;
    auto effect = std::make_shared<Effect>();
    effect->type = Effect::Type::Damage;
    effect->value = static_cast<float>(bonus->value) / 100.0f;
    effect->mathematicalType = Effect::MathematicalType::multiplicative;
    effect->target = Effect::Target::unspecified;
    modifier->effects->push_back(effect);
    appliedModifiers.push_back(modifier);
  }

  if (auto* meta = engine::World::FindObjectOfType<MetaProgressSaveManager>())
    meta->FindNewItem(gameObject());
}

void Item2::StartProperties() {
  for (const auto& uses : usesLimits)
    if (uses && uses->currentValue == -999.0f) uses->currentValue = uses->value;
  auto complete = [this](const std::shared_ptr<Trigger>& trigger) {
    if (trigger) SetTriggerToSelf(*trigger);
  };
  for (const auto& e : movementEffects)
    if (e) complete(e->trigger);
  for (const auto& e : combatEffects)
    if (e) complete(e->trigger);
  for (const auto& e : createEffects)
    if (e) complete(e->trigger);
  const std::string key = GetDisplayName(gameObject()->name());
  for (const auto& m : modifiers) {
    if (!m) continue;
    complete(m->trigger);
    if (m->areasToModify.empty()) m->areasToModify = SharedList<Area>{Area::self};
    if (m->typesToModify.empty()) m->typesToModify = SharedList<ItemType>{ItemType::Any};
    if (m->name.empty()) m->name = key;
    // Only an item's own modifiers lack an origin; handed-over ones keep their giver's.
    if (m->origin.empty()) {
      m->lengthForThisModifier = Modifier::Length::permanent;
      m->origin = "self";
    }
  }
  for (const auto& add : addModifiers) {
    if (!add) continue;
    complete(add->trigger);
    Modifier* m = add->modifier.get();
    if (!m) continue;
    complete(m->trigger);
    if (m->areasToModify.empty()) m->areasToModify = SharedList<Area>{Area::self};
    if (m->typesToModify.empty()) m->typesToModify = SharedList<ItemType>{ItemType::Any};
    if (m->name.empty()) m->name = key;
    m->lengthForThisModifier = add->lengthForThisModifier;
    m->origin = key;
  }
}

void Item2::AddCharge(int32_t amount) {
  // An item without charges has nothing to fill; counting up to -999 would fire at once.
  if (charges == -999) return;
  // Summed wide and held in range: an absurd gain must not overflow the counter.
  const int64_t sum = int64_t{currentCharges} + amount;
  currentCharges = static_cast<int32_t>(std::clamp<int64_t>(
      sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  if (currentCharges >= charges) {
    currentCharges -= charges;
    GameFlowManager* flow = gameFlowManager.Get();
    if (!flow) {
      flow = engine::World::FindObjectOfType<GameFlowManager>();
      gameFlowManager = flow;
    }
    // The charged item is the cause, so only reactions watching this item fire.
    if (flow) flow->ConsiderAllEffectsPublic(ActionTrigger::onFullCharge, Ref<Item2>(this));
  }
  if (ItemMovement* handle = itemMovement.Get()) handle->SetCharges(currentCharges);
}

bool Item2::ShareItemTypes(const std::vector<ItemType>& a, const std::vector<ItemType>& b) {
  for (ItemType t : a)
    if (Holds(b, t)) return true;
  return false;
}

std::vector<Ref<Item2>> Item2::FilterByTypes(const std::vector<ItemType>& types,
                                             const std::vector<Ref<Item2>>& items) {
  std::vector<Ref<Item2>> out;
  for (const Ref<Item2>& item : items)
    if (Item2* i = item.Get(); i && ShareItemTypes(i->itemType, types)) out.push_back(item);
  return out;
}

std::vector<Item2::ItemType> Item2::GetAllItemTypesExcluding(
    const std::vector<ItemType>* excluded) {
  std::vector<ItemType> out;
  for (int32_t v = static_cast<int32_t>(ItemType::Any); v <= static_cast<int32_t>(ItemType::Core);
       ++v) {
    auto t = static_cast<ItemType>(v);
    if (!excluded || !Holds(*excluded, t)) out.push_back(t);
  }
  return out;
}

namespace {

using TemplateList = std::vector<std::shared_ptr<engine::Template>>;

const TemplateList* SpawnPool() {
  GameManager* director = GameManager::Instance.Get();
  if (!director) director = engine::World::FindObjectOfType<GameManager>();
  return director ? &director->itemsToSpawn : nullptr;
}

}  // namespace

std::shared_ptr<engine::Template> Item2::ChooseRandomFromList(const TemplateList& list) {
  const TemplateList* from = &list;
  if (from->empty()) from = SpawnPool();
  // Nothing to draw from anywhere: the caller makes nothing rather than indexing an empty list.
  if (!from || from->empty()) return nullptr;
  return (*from)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from->size())))];
}

std::shared_ptr<engine::Template> Item2::ChooseRandomAndRemoveFromList(TemplateList& list) {
  if (list.empty()) return ChooseRandomFromList({});
  auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
  std::shared_ptr<engine::Template> chosen = list[index];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return chosen;
}

}  // namespace game
