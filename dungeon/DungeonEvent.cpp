#include "dungeon/DungeonEvent.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(DungeonEvent) {}

void DungeonEvent::EventProperty::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "type", type);
  engine::Field(v, "value", value);
  engine::Field(v, "values", values);
}

int DungeonEvent::GetEventPropertyValue(EventProperty::Type type) const {
  for (const EventProperty& p : eventProperties)
    if (p.type == type) return p.value;
  return -1;
}

void DungeonEvent::AddEventProperty(EventProperty::Type type, int value) {
  for (EventProperty& p : eventProperties)
    if (p.type == type) {
      p.value += value;
      return;
    }
  eventProperties.push_back({type, value, {}});
}

void DungeonEvent::FinishEvent() { AddEventProperty(EventProperty::Type::finished, 0); }

bool DungeonEvent::IsFinished() const {
  return std::any_of(eventProperties.begin(), eventProperties.end(), [](const EventProperty& p) {
    return p.type == EventProperty::Type::finished;
  });
}

void DungeonEvent::Play() {
  // TODO(room event work): reset every legacy item around combat (Item::ResetBeforeAndAfterCombat),
  // bring the event's figures into the backpack view, and for an enemy encounter create the
  // enemies from their templates and call GameFlowManager::StartCombat.
}

void DungeonEvent::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "eventProperties", eventProperties);
}

const engine::EnumInfo& EnumInfoOf(DungeonEvent::EventProperty::Type*) {
  static const engine::EnumInfo info{{
      {"finished", 0},
      {"cost", 1},
      {"boughtItems", 2},
      {"mimic", 3},
      {"randomSeed", 4},
  }};
  return info;
}

}  // namespace game
