/*
 * A fixed list of status kinds is reduced on one target by adding the same large negative amount
 * to each.
 */
#include "items/SpecialItemRemoveStatusEffects.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "items/Status.h"
#include "items/StatusEffect.h"

namespace game {

PD_REGISTER_COMPONENT(SpecialItemRemoveStatusEffects) {}

SpecialItemRemoveStatusEffects::SpecialItemRemoveStatusEffects() = default;
SpecialItemRemoveStatusEffects::~SpecialItemRemoveStatusEffects() = default;

// A run save keeps the trigger, target and description.
void SpecialItemRemoveStatusEffects::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  // Saves leave `value` out; the effect below uses a fixed amount and never reads it.
  DescribeSpecialItem(v, engine::kNoSave);
}

void SpecialItemRemoveStatusEffects::UseSpecialEffect(Status& target) {
  using Type = StatusEffect::Type;
  // This list is the whole selection, so a kind missing from it is not reduced.
  for (Type type : {Type::poison, Type::freeze, Type::regen, Type::spikes, Type::haste, Type::slow,
                    Type::rage, Type::weak, Type::fire})
    target.AddStatusEffect(type, -999, Item2Types::Effect::MathematicalType::summative);
}

}  // namespace game
