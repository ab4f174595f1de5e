#include "backpack/EnergyEmitter.h"

#include "backpack/ItemMovement.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "items/Item2.h"

namespace game {

PD_REGISTER_COMPONENT(EnergyEmitter) {}

EnergyEmitter::EnergyEmitter() = default;
EnergyEmitter::~EnergyEmitter() = default;

void EnergyEmitter::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "type", type);
  engine::Field(v, "value", value);
}

Item2* EnergyEmitter::MyItem() {
  if (!myItem) myItem = gameObject()->GetComponent<Item2>();
  return myItem.Get();
}

bool EnergyEmitter::AnyCreatorOutsideGrid() {
  for (EnergyEmitter* emitter : engine::World::FindObjectsOfType<EnergyEmitter>()) {
    if (emitter->type != Type::creator) continue;
    auto* handle = emitter->gameObject()->GetComponent<ItemMovement>();
    if (!handle || !handle->inGrid) return true;
  }
  return false;
}

}  // namespace game
