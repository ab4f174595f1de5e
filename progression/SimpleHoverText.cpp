/*
 * Keeps the text for a hover card and removes the card when it should no longer show. The pointer
 * events maintain `pointerOver_`, and ClearCard is the common way out for the first frame, a press
 * and the pointer's exit.
 */
#include "progression/SimpleHoverText.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"

namespace game {

PD_REGISTER_COMPONENT(SimpleHoverText) {}

void SimpleHoverText::SetText(const std::string& text) {
  // Only the first entry is replaced: "a", "b" set to "c" becomes "c", "b".
  if (textToDisplay.empty())
    textToDisplay.push_back(text);
  else
    textToDisplay.front() = text;
}

void SimpleHoverText::OnFirstFrame() { ClearCard(); }

void SimpleHoverText::OnFrame() {
  // A press elsewhere leaves the card alone.
  if (pointerOver_ && engine::Input::GetPointer()) ClearCard();
}

void SimpleHoverText::OnPointerEnter(engine::PointerEventData&) { pointerOver_ = true; }

void SimpleHoverText::OnPointerExit(engine::PointerEventData&) {
  pointerOver_ = false;
  ClearCard();
}

void SimpleHoverText::ClearCard() {
  // The card may already be gone, so it is checked before it is destroyed. Resetting the timer as
  // well makes the next hover count from zero.
  if (engine::GameObject* card = previewCard.Get()) engine::Destroy(card);
  previewCard = nullptr;
  timeToDisplayCard = 0;
}

void SimpleHoverText::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "timeToDisplayCard", timeToDisplayCard, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "cardPrefab", cardPrefab);
  engine::Field(v, "cardSize", cardSize);
  engine::Field(v, "textToDisplay", textToDisplay);
  engine::Field(v, "previewCard", previewCard, engine::kRunTimeOnly);
  engine::Field(v, "centered", centered);
}

}  // namespace game
