/*
 * Start-up keeps the movement handle and launches the merge routine, which then runs over several
 * frames beside the per-frame label update. The two meet in `combining`: the routine raises it
 * before it touches the collider or the position, searching piles pass over a pile that has it
 * set, and the label stays hidden until it drops. The target pile is held as a Ref and tested
 * again after the slide, because it may be destroyed while the routine waits.
 */
#include "items/Gold.h"

#include <algorithm>
#include <string>

#include "backpack/ItemMovement.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/text/WorldLabel.h"

namespace game {

using engine::Field;

namespace {
// How fast the merging pile's preview slides onto the other pile, in units a second.
constexpr float kMergeSpeed = 12;
}  // namespace

PD_REGISTER_COMPONENT(Gold) {}

void Gold::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "goldAmountText", goldAmountText);
  Field(v, "itemMovement", itemMovement, engine::kRunTimeOnly);
  Field(v, "amount", amount);
  Field(v, "combining", combining, engine::kNoTemplate);
}

void Gold::OnFirstFrame() {
  itemMovement = gameObject()->GetComponent<ItemMovement>();
  StartRoutine(Combine());
}

engine::Routine Gold::Combine() {
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  engine::Ref<Gold> other;
  for (Gold* pile : engine::World::FindObjectsOfType<Gold>()) {
    if (pile == this || pile->IsDestroyed() || pile->gameObject()->IsDestroyed()) continue;
    // Settles two piles that start together. With amounts 3 and 5, the first to resume raises its
    // flag and picks the other; the second then skips it, finds no target and ends. The 5 becomes
    // 8 once, and the two never swap.
    if (pile->combining) continue;
    other = pile;
    break;
  }
  if (!other) co_return;
  combining = true;
  if (auto* collider = gameObject()->GetComponent<engine::BoxCollider2D>())
    collider->SetEnabled(false);
  const engine::Vec3 from = transform()->position();
  // The object itself jumps to the target at once. Only the preview is put back at the old
  // position, so the slide is seen there.
  transform()->SetPosition(other->transform()->position());
  engine::Ref<ItemMovement> handle = itemMovement;
  if (handle && handle->mousePreview) {
    handle->mousePreview->SetPosition(from);
    co_await handle->MoveOverTime(kMergeSpeed);
  }
  // A pile that went during the slide takes nothing: this one stays where it now lies.
  if (!other) {
    combining = false;
    if (auto* collider = gameObject()->GetComponent<engine::BoxCollider2D>())
      collider->SetEnabled(true);
    co_return;
  }
  other->amount += amount;
  engine::Destroy(gameObject());
}

void Gold::OnFrame() {
  engine::WorldLabel* text = goldAmountText.Get();
  if (!text) return;
  text->transform()->SetRotation(0);
  const ItemMovement* handle = itemMovement.Get();
  const bool moving = handle && (handle->isDragging || handle->isTransiting);
  text->SetEnabled(!moving && !combining);
  // A negative amount is shown as 0; the stored amount is not changed.
  if (text->enabled()) text->text = std::to_string(std::max(amount, 0));
}

}  // namespace game
