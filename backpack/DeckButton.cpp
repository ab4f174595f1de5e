/*
 * Forwards a click to the deck as a pile number, looking the deck up at each click so that no
 * reference is kept.
 */
#include "backpack/DeckButton.h"

#include "backpack/Tote.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(DeckButton) {}

void DeckButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "type", type);
}

void DeckButton::OnPointerClick(engine::PointerEventData&) {
  if (Tote* tote = Tote::Find()) tote->ButtonForShowItems(type);
}

}  // namespace game
