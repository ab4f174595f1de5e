#include "dungeon/EventButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "items/Item2.h"

namespace game {

PD_REGISTER_COMPONENT(EventButton) {}

void EventButton::FullEffect() {
  // TODO(event work): the choice's outcomes; among them giving an item the first effect of a
  // modifier (Item2::ApplyItemStatusEffect with the modifier's origin as name) and changing the
  // player's maximum health and health (Status::SetMaxHP, Status::ChangeHealth).
  engine::Log::Warn("EventButton: FullEffect is not available yet");
}

void EventButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "requiredItemType", requiredItemType);
  engine::Field(v, "requirement", requirement);
  engine::Field(v, "sacrificeAccepted", sacrificeAccepted, engine::kNoTemplate);
  engine::Field(v, "sacrificedItem", sacrificedItem, engine::kNoTemplate);
}

}  // namespace game
