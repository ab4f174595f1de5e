#include "combat/EnemyCard.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace game {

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
