/*
 * Keeps a stone's mana count and mirrors it on a label in the scene. The first frame fills the
 * stone and takes the sprite renderer; each later frame makes the label if it is missing, then
 * copies numbers, draw order, visibility and alpha onto it. Data runs one way, from the power
 * fields and the sprite to the label.
 */
#include "items/ManaStone.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldLabel.h"
#include "items/AmountLabel.h"
#include "run/GameManager.h"

namespace game {

using engine::Field;

PD_REGISTER_COMPONENT(ManaStone) {}

ManaStone::ManaStone() = default;
ManaStone::~ManaStone() = default;

// A run save keeps the trigger, target, description, the capacity, the mana held and the label
// object; the label's text and the sprite renderer are taken again at run time.
void ManaStone::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  DescribeSpecialItem(v, engine::kNoSave);
  Field(v, "maxPower", maxPower);
  Field(v, "currentPower", currentPower, engine::kNoTemplate);
  Field(v, "amountText", amountText, engine::kRunTimeOnly);
  Field(v, "amountTextParent", amountTextParent, engine::kNoTemplate);
  Field(v, "spriteRenderer", spriteRenderer, engine::kRunTimeOnly);
}

void ManaStone::UseSpecialEffect(Status& /*target*/) {}

void ManaStone::OnFirstFrame() {
  RunDirector();
  // Without this a new stone would show 0/3, as currentPower starts at 0.
  currentPower = maxPower;
  spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void ManaStone::MakeAmountText() {
  // The old object must go before its reference is overwritten, or it would stay in the scene with
  // nothing pointing to it.
  if (amountTextParent) engine::Destroy(amountTextParent.Get());
  amountTextParent = nullptr;
  amountTextParent = CreateAmountLabel(RunDirector(), *transform(), amountText);
}

void ManaStone::OnFrame() {
  // A failed attempt leaves the reference empty, so the label is tried again on the next frame.
  if (!amountText) MakeAmountText();
  engine::WorldLabel* label = amountText.Get();
  if (!label) return;
  const engine::SpriteRenderer* sprite = spriteRenderer.Get();
  label->sortingOrder = (sprite ? sprite->sortingOrder : 0) + 1;
  engine::GameObject* shown = amountTextParent ? amountTextParent.Get() : label->gameObject();
  // A hidden stone skips the text update; the numbers are rewritten on the first frame it is
  // visible again.
  if (sprite && !sprite->enabled()) {
    shown->SetActive(false);
    return;
  }
  shown->SetActive(true);
  label->text = std::to_string(currentPower) + "/" + std::to_string(maxPower);
  shown->transform()->SetRotation(0);
  label->transform()->SetRotation(0);
  label->color = engine::Color(1, 1, 1, sprite ? sprite->color.a : 1.0f);
}

}  // namespace game
