#include "dungeon/DungeonEvent.h"

#include <algorithm>

#include "combat/GameFlowManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "progression/Player.h"
#include "run/GameManager.h"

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
  // TODO(room event work): reset every legacy item around combat (Item::ResetBeforeAndAfterCombat)
  // and play the other kinds of event (chest, store, characters, panels, doors).
  if (dungeonEventType != DungeonEventType::Enemy && dungeonEventType != DungeonEventType::Shambler)
    return;
  GameManager* director = GameManager::Instance.Get();
  float spawnX = 0;
  if (director && director->spawnPosition) spawnX = director->spawnPosition->position().x;
  Player* player = engine::World::FindObjectOfType<Player>();
  engine::Transform* beside = player ? player->transform()->parent() : nullptr;
  int k = 0;
  for (const auto& source : itemsToSpawn) {
    if (!source) continue;
    engine::GameObject* enemy = engine::Instantiate(*source, engine::Vec3{0, 0, 0}, 0.0f, beside);
    if (!enemy) continue;
    // Enemies stand two units apart, the first nearest to the spawn point, feet on the floor line.
    engine::Vec2 size{0, 0};
    if (auto* box = enemy->GetComponent<engine::BoxCollider2D>()) size = box->size();
    enemy->transform()->SetLocalPosition(
        {spawnX - 2.0f * k + 1 - size.x / 2, size.y / 2 - 4.8f, 1});
    ++k;
  }
  if (auto* flow = engine::World::FindObjectOfType<GameFlowManager>()) flow->StartCombat();
}

void DungeonEvent::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "eventProperties", eventProperties);
  engine::Field(v, "dungeonEventType", dungeonEventType);
  engine::Field(v, "itemsToSpawn", itemsToSpawn);
}

}  // namespace game
