#include "combat/EnemyCard.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/RequiredReference.h"
#include "engine/ui/Button.h"

namespace game {

namespace {
// The card closes only through its mask; --check-content names a card template without one.
const engine::RequiredReference kNeedsMask{"EnemyCard", "mask"};
}  // namespace

PD_REGISTER_COMPONENT(EnemyCard) {}

void EnemyCard::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "mask", mask);
}

void EnemyCard::OnCreate() {
  if (engine::Button* button = mask.Get()) button->onClick.AddListener([this] { OnMaskClick(); });
}

void EnemyCard::OnMaskClick() { engine::Destroy(gameObject()); }

}  // namespace game
