/*
 * Once per frame, a rune whose placed-item handle reports being in the grid switches on its button
 * objects and their box colliders. The handle is looked up a single time, at the first frame.
 */
#include "items/SlidingRune.h"

#include "backpack/ItemMovement.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

PD_REGISTER_COMPONENT(SlidingRune) {}

void SlidingRune::OnFirstFrame() { itemMovement = gameObject()->GetComponent<ItemMovement>(); }

void SlidingRune::OnFrame() {
  // A null handle, as on an object without ItemMovement, leaves the buttons untouched.
  if (!itemMovement || !itemMovement->inGrid) return;
  for (const engine::Ref<engine::GameObject>& button : slidingButtons) {
    if (!button) continue;
    button->SetActive(true);
    if (auto* box = button->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
  }
}

void SlidingRune::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "slidingButtons", slidingButtons);
  engine::Field(v, "itemMovement", itemMovement, engine::kRunTimeOnly);
  engine::Field(v, "used", used, engine::kNoSave);
}

}  // namespace game
