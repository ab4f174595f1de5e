/*
 * Closes a slot of the hand strip by shrinking its width to nothing and then destroying the
 * object. Remove starts the Closing routine once, and Closing scales down from startingHeight,
 * which OnFirstFrame reads from the rectangle and SetHeight replaces.
 */
#include "backpack/UICarvingSpacer.h"

#include <algorithm>

#include "backpack/Tote.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

PD_REGISTER_COMPONENT(UICarvingSpacer) {}

void UICarvingSpacer::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "startingHeight", startingHeight, engine::kNoSave);
}

void UICarvingSpacer::OnFirstFrame() {
  tote = Tote::Find();
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
    startingHeight = rect->sizeDelta().x;
}

void UICarvingSpacer::SetHeight(float height) {
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
    rect->SetSizeDelta({height, rect->sizeDelta().y});
  startingHeight = height;
}

void UICarvingSpacer::Remove() {
  if (isDeleting) return;
  // Set before the routine starts and not cleared here, so two closings can't shrink the same
  // slot.
  isDeleting = true;
  StartRoutine(Closing());
}

engine::Routine UICarvingSpacer::Closing() {
  float timer = 0;
  while (timer < 0.5f) {
    timer += engine::Time::deltaTime();
    // Doubling the timer makes t reach 1 at 0.5 s: after 0.25 s a slot 300 wide is 150. The clamp
    // keeps a long last frame from giving a negative width.
    const float t = std::clamp(2 * timer, 0.0f, 1.0f);
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
      rect->SetSizeDelta({startingHeight * (1 - t), rect->sizeDelta().y});
    // Switching the layout off and on makes the strip lay out again.
    if (auto* layout = gameObject()->GetComponentInParent<engine::LayoutGroup>(true)) {
      layout->SetEnabled(false);
      layout->SetEnabled(true);
    }
    co_await engine::NextFrame{};
  }
  engine::Destroy(gameObject());
}

}  // namespace game
