/*
 * Switches the lock overlay between a progress bar and an unlocked marker according to the token
 * count handed in. The amount is not stored, so the overlay changes only when SetAmount is called
 * again.
 */
#include "windows/GroupTote1PrizeLock.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(GroupTote1PrizeLock) {}

engine::Button* GroupTote1PrizeLock::Button() const {
  return gameObject()->GetComponent<engine::Button>();
}

void GroupTote1PrizeLock::SetAmount(int amount) {
  // With a cost of 30, an amount of 29 gives 29 > 29 and keeps the bar; 30 unlocks.
  const bool enough = amount > kCost - 1;
  if (engine::GameObject* unlock = DailyUnlock.Get()) unlock->SetActive(enough);
  if (engine::GameObject* bar = ProgBg.Get()) bar->SetActive(!enough);
  if (enough) return;
  if (engine::GameObject* holder = TxtAmount.Get())
    if (auto* label = holder->GetComponentInChildren<engine::Label>(true))
      label->text = std::to_string(amount) + "/" + std::to_string(kCost);
  // Without the casts, integer division would give 0 for 15 of 30 instead of 0.5.
  if (engine::Image* fill = ProgFill.Get())
    fill->fillAmount = static_cast<float>(amount) / static_cast<float>(kCost);
}

void GroupTote1PrizeLock::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "ProgBg", ProgBg);
  engine::Field(v, "ProgFill", ProgFill);
  engine::Field(v, "DailyUnlock", DailyUnlock);
  engine::Field(v, "TxtAmount", TxtAmount);
}

}  // namespace game
