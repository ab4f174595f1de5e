#include "progression/CramButton.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"

namespace game {

PD_REGISTER_COMPONENT(CramButton) {}

void CramButton::ResetAllCramButtonCosts() {
  for (CramButton* button : engine::World::FindObjectsOfType<CramButton>(true)) {
    button->currentEnergyCost = 0;
    button->ShowCost();
  }
}

void CramButton::OnFirstFrame() {
  if (energyTransform) energyTransform->SetRotation(0);
  ShowCost();
}

void CramButton::ShowCost() {
  if (!energyTransform) return;
  engine::GameObject* badge = energyTransform->gameObject();
  badge->SetActive(currentEnergyCost != 0);
  if (currentEnergyCost == 0) return;
  const std::string number = std::to_string(currentEnergyCost);
  if (auto* label = badge->GetComponentInChildren<engine::WorldLabel>(true))
    label->text = number;
  else if (auto* uiLabel = badge->GetComponentInChildren<engine::Label>(true))
    uiLabel->text = number;
}

void CramButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "energyTransform", energyTransform);
  engine::Field(v, "currentEnergyCost", currentEnergyCost, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
