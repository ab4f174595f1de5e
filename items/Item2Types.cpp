// Item2Types: how the item model's records are written to templates and saves, and their copies.
#include "items/Item2Types.h"

#include <utility>

#include "engine/core/Fields.h"
#include "engine/data/Template.h"

namespace game {

using engine::Field;
using engine::FieldVisitor;

// Records are written whole: every field of a nested record travels with it.

void Item2Types::Trigger::Describe(FieldVisitor& v) {
  // The quoted names are the keys each value is written under, so a member can be renamed freely,
  // but changing its string cuts it off from data already written.
  Field(v, "trigger", trigger);
  Field(v, "types", types);
  Field(v, "areas", areas);
  Field(v, "areaDistance", areaDistance);
}

// The copy constructor gives the clone its own type, length, num and source. Setting num on the
// clone leaves this mark alone, while a change made inside the prefabs list shows in both.
std::shared_ptr<Item2Types::ItemStatusEffect> Item2Types::ItemStatusEffect::Clone() const {
  return std::make_shared<ItemStatusEffect>(*this);
}

void Item2Types::ItemStatusEffect::Describe(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "length", length);
  Field(v, "num", num);
  // Transient in run saves: a loaded mark keeps its in-memory or template value.
  Field(v, "source", source, engine::kNoSave);
  // SharedList members go through game::Field here and in Effect and Modifier; plain vectors and
  // single values use the unqualified call.
  game::Field(v, "prefabs", prefabs);
}

// Value, target and the other plain members can be changed on the clone alone. The marks are not
// duplicated: setting num on a mark reached through the clone also changes the mark this effect
// gives.
std::shared_ptr<Item2Types::Effect> Item2Types::Effect::Clone() const {
  return std::make_shared<Effect>(*this);
}

void Item2Types::Effect::Describe(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "value", value);
  Field(v, "target", target);
  Field(v, "mathematicalType", mathematicalType);
  game::Field(v, "itemStatusEffect", itemStatusEffect);
}

void Item2Types::EffectTotal::EffectPiece::Describe(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "value", value);
  Field(v, "numberOfTimes", numberOfTimes);
  Field(v, "mathematicalType", mathematicalType);
}

// The trigger is written by value, so the record does not note that it was shared with a base
// effect. After a load, do not expect the two triggers to be the same object.
void Item2Types::EffectTotal::Describe(FieldVisitor& v) {
  Field(v, "trigger", trigger);
  Field(v, "effectPieces", effectPieces);
  Field(v, "effect", effect);
  Field(v, "multiplier", multiplier);
}

void Item2Types::LimitedUses::Describe(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "value", value);
  // Stored beside the limit so that spent uses survive: a limit of 3 with 1 use left is written as
  // 3 and 1. Without it a loaded limit would not know that 2 uses were gone.
  Field(v, "currentValue", currentValue);
}

void Item2Types::CombattEffect::Describe(FieldVisitor& v) {
  Field(v, "trigger", trigger);
  Field(v, "effect", effect);
}

void Item2Types::MovementEffect::Describe(FieldVisitor& v) {
  Field(v, "trigger", trigger);
  Field(v, "itemsToMove", itemsToMove);
  Field(v, "movementAmount", movementAmount);
  Field(v, "rotationAmount", rotationAmount);
  Field(v, "movementType", movementType);
  Field(v, "movementLength", movementLength);
}

// Use this when one holder needs its own length, origin or name. A change to the trigger record or
// to an entry of effects still reaches every modifier cloned from the same source; to give a clone
// a different trigger, point it at a new record instead of editing the shared one.
std::shared_ptr<Item2Types::Modifier> Item2Types::Modifier::Clone() const {
  return std::make_shared<Modifier>(*this);
}

void Item2Types::Modifier::Describe(FieldVisitor& v) {
  Field(v, "descriptionKey", descriptionKey);
  // The card key and the "/x" override are transient in run saves.
  Field(v, "triggerKey", triggerKey, engine::kNoSave);
  Field(v, "replaceXOverrideValue", replaceXOverrideValue, engine::kNoSave);
  Field(v, "trigger", trigger);
  game::Field(v, "effects", effects);
  game::Field(v, "typesToModify", typesToModify);
  game::Field(v, "areasToModify", areasToModify);
  Field(v, "areaDistance", areaDistance);
  // Not to be confused with lengthForThisModifier below: this one limits the stay on a changed
  // item, the other the stay in the holder's list. Both have the same enumeration type, so
  // swapping them would compile without complaint.
  Field(v, "length", length);
  Field(v, "name", name);
  Field(v, "stackable", stackable);
  // Stored although run saves could treat them as transient: an applied modifier's giver and
  // length decide when it comes off again, and a reload must not lose them.
  Field(v, "origin", origin);
  Field(v, "lengthForThisModifier", lengthForThisModifier);
}

void Item2Types::ModifierTotal::EffectPiece::Describe(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "value", value);
  Field(v, "mathematicalType", mathematicalType);
}

void Item2Types::ModifierTotal::Describe(FieldVisitor& v) {
  Field(v, "trigger", trigger);
  Field(v, "effectPieces", effectPieces);
  Field(v, "modifier", modifier);
}

void Item2Types::AddModifier::Describe(FieldVisitor& v) {
  Field(v, "descriptionKey", descriptionKey);
  Field(v, "trigger", trigger);
  // These two lists are plain vectors, unlike the members with the same names in Modifier, so
  // copying an AddModifier copies them instead of sharing them.
  Field(v, "typesToModify", typesToModify);
  Field(v, "areasToModify", areasToModify);
  Field(v, "areaDistance", areaDistance);
  Field(v, "modifier", modifier);
  // The nested modifier has a field with this same name. Set this outer one in content, since
  // start-up copies it over the inner value.
  Field(v, "lengthForThisModifier", lengthForThisModifier);
}

void Item2Types::CreateEffect::Describe(FieldVisitor& v) {
  Field(v, "trigger", trigger);
  Field(v, "createType", createType);
  Field(v, "areasToCreateTheItem", areasToCreateTheItem);
  // The lists are written whatever createType is, so changing the type later does not lose the
  // entries it was not using.
  Field(v, "itemsToCreate", itemsToCreate);
  Field(v, "typesToCreate", typesToCreate);
  Field(v, "raritiesToCreate", raritiesToCreate);
  Field(v, "descriptor", descriptor);
}

void Item2Types::Cost::CostModifier::Describe(FieldVisitor& v) {
  Field(v, "length", length);
  Field(v, "value", value);
}

void Item2Types::Cost::Describe(FieldVisitor& v) {
  // The original and current values and the source are worked out again from the base value and
  // the modifiers, so run saves leave them out.
  Field(v, "originalCost", originalCost, engine::kNoSave);
  Field(v, "type", type);
  Field(v, "baseValue", baseValue);
  // With a base of 2 and modifiers of 1 and -2, a save holds those three numbers but not the
  // resulting 1. After a load this value is not to be relied on until GetCurrentValue has run.
  Field(v, "currentValue", currentValue, engine::kNoSave);
  Field(v, "source", source, engine::kNoSave);
  Field(v, "costModifiers", costModifiers);
}

// In the initialisers the name in brackets is the parameter, not the member. The shared pointer is
// taken by value and moved in, so the entry keeps its record alive even if the item drops it while
// the work list is being handled.
Item2Types::ActiveMovementEffect::ActiveMovementEffect(
    engine::Ref<Item2> item, std::shared_ptr<MovementEffect> movementEffect)
    : item(item), movementEffect(std::move(movementEffect)) {}
Item2Types::ActiveCreateEffect::ActiveCreateEffect(engine::Ref<Item2> item,
                                                   std::shared_ptr<CreateEffect> createEffect)
    : item(item), createEffect(std::move(createEffect)) {}
Item2Types::ActiveEffect::ActiveEffect(engine::Ref<Item2> item, std::shared_ptr<EffectTotal> effect)
    : item(item), effect(std::move(effect)) {}
Item2Types::ActiveModifiers::ActiveModifiers(engine::Ref<Item2> item,
                                             std::shared_ptr<Modifier> effect)
    : item(item), effect(std::move(effect)) {}
Item2Types::ActiveAddModifiers::ActiveAddModifiers(engine::Ref<Item2> item,
                                                   std::shared_ptr<AddModifier> effect)
    : item(item), effect(std::move(effect)) {}
// Here the effect is a component held through Ref, as the item is, not a record kept alive by a
// shared pointer.
Item2Types::ActiveSpecialEffects::ActiveSpecialEffects(engine::Ref<Item2> item,
                                                       engine::Ref<SpecialItem> effect)
    : item(item), effect(effect) {}
Item2Types::ActiveValueChangers::ActiveValueChangers(engine::Ref<Item2> item,
                                                     engine::Ref<ValueChanger> effect)
    : item(item), effect(effect) {}

}  // namespace game
