#include "items/Item2.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Template.h"
#include "items/ContextMenuButtonAndCost.h"

namespace game {

using engine::EnumInfo;
using engine::Field;
using engine::FieldVisitor;

namespace {
// Runtime state that neither templates nor saves carry; described so that debugging sees it.
constexpr uint32_t kRunTimeOnly = engine::kNoTemplate | engine::kNoSave;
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
  Field(v, "displayName", displayName, kRunTimeOnly);
  Field(v, "itemType", itemType);
  Field(v, "rarity", rarity);
  Field(v, "originalCost", originalCost);
  Field(v, "cost", cost, engine::kNoTemplate);
  Field(v, "isOwned", isOwned, kRunTimeOnly);
  Field(v, "playType", playType);
  Field(v, "costs", costs);
  Field(v, "sigilEnergy", sigilEnergy, engine::kNoSave);
  Field(v, "charges", charges, engine::kNoSave);
  Field(v, "currentCharges", currentCharges, kRunTimeOnly);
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
  Field(v, "modifierTotals", modifierTotals, kRunTimeOnly);
  Field(v, "effectTotals", effectTotals, kRunTimeOnly);
  Field(v, "appliedModifierModifiers", appliedModifierModifiers, engine::kNoTemplate);
  Field(v, "appliedModifiers", appliedModifiers, engine::kNoTemplate);
  Field(v, "isDiscounted", isDiscounted, engine::kNoTemplate);
  Field(v, "canBeComboed", canBeComboed, kRunTimeOnly);
  Field(v, "isChosenAsComboRecepient", isChosenAsComboRecepient, kRunTimeOnly);
  Field(v, "isForSale", isForSale, engine::kNoTemplate);
  Field(v, "destroyed", destroyed, engine::kNoTemplate);
  Field(v, "lastNumberOfModifiers", lastNumberOfModifiers, kRunTimeOnly);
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

}  // namespace game
