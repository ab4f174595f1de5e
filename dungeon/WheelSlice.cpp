/*
 * Gives the player a copy of a wheel slice's item and lights the slice up. The copy is made and
 * handed over before the routine's first wait; only the fade and the final sprite orders are
 * spread over frames. OnFirstFrame has to come before Flash, since it stores the colour the fade
 * returns to and the manager whose flag is waited on.
 */
#include "dungeon/WheelSlice.h"

#include <algorithm>

#include "dungeon/MiniGamePrize.h"
#include "dungeon/WheelMaster.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "items/Item2.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(WheelSlice) {}

namespace {
// The won copy's order while it flies, then over the backpack.
constexpr int kCopyOrderAfter = 0;
constexpr int kWheelOrderAfter = 2;
}  // namespace

void WheelSlice::OnFirstFrame() {
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::Image>();
  if (spriteRenderer) myColor = spriteRenderer->color;
  gameManager = GameManager::Instance.Get();
}

engine::Routine WheelSlice::Flash() {
  // The slice may be destroyed while the routine waits, so this handle is tested after a wait
  // before members are touched.
  engine::Ref<WheelSlice> self(this);
  engine::GameObject* copy = item ? MiniGamePrize::Copy(item.Get(), {0, 0, 0}) : nullptr;
  engine::Ref<engine::GameObject> won(copy);
  const bool curse = copy && MiniGamePrize::IsCurse(copy);
  if (copy) {
    MiniGamePrize::Give(copy, curse);
    if (curse) {
      WheelMaster::SetAllWheeltemsToLayer(0);
      if (auto* wheel = gameObject()->GetComponentInParent<WheelMaster>(true))
        wheel->CurseHide().Forget();
    }
  }
  // Doubling stops at 1: a red of 0.3 starts at 0.6, one of 0.7 at 1.
  const engine::Color flash{std::min(myColor.r * 2, 1.0f), std::min(myColor.g * 2, 1.0f),
                            std::min(myColor.b * 2, 1.0f), 1};
  for (float t = 0; t < kFlashSeconds;) {
    if (!self) co_return;
    const float k = std::clamp(t / kFlashSeconds, 0.0f, 1.0f);
    if (spriteRenderer)
      spriteRenderer->color = {
          flash.r + (myColor.r - flash.r) * k, flash.g + (myColor.g - flash.g) * k,
          flash.b + (myColor.b - flash.b) * k, flash.a + (myColor.a - flash.a) * k};
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  if (!self) co_return;
  // The last blended frame falls short of k = 1, so the stored colour is put back exactly.
  if (spriteRenderer) spriteRenderer->color = myColor;
  if (won && !curse)
    if (auto* i = won->GetComponent<Item2>(); i && i->spriteRenderer)
      i->spriteRenderer->sortingOrder = kCopyOrderAfter;
  // The predicate captures the manager handle by value, so it does not depend on the slice still
  // existing.
  co_await engine::WaitWhile{[gm = gameManager] { return gm && gm->inSpecialReorg; }};
  if (self) WheelMaster::SetAllWheeltemsToLayer(kWheelOrderAfter);
}

void WheelSlice::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "item", item);
  engine::Field(v, "spriteRenderer", spriteRenderer);
}

}  // namespace game
