#include "items/SpecialItemDoublePoison.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "items/Status.h"
#include "items/StatusEffect.h"

namespace game {

PD_REGISTER_COMPONENT(SpecialItemDoublePoison) {}

SpecialItemDoublePoison::SpecialItemDoublePoison() = default;
SpecialItemDoublePoison::~SpecialItemDoublePoison() = default;

// A run save keeps the trigger, target and description.
void SpecialItemDoublePoison::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  DescribeSpecialItem(v, engine::kNoSave);
}

void SpecialItemDoublePoison::UseSpecialEffect(Status& target) {
  // A missing stack reads -999, which the test below also refuses.
  const int poison = target.GetStatusEffectValue(StatusEffect::Type::poison);
  if (poison > 0)
    target.AddStatusEffect(StatusEffect::Type::poison, static_cast<float>(poison),
                           Item2Types::Effect::MathematicalType::summative);
}

}  // namespace game
