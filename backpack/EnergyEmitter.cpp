#include "backpack/EnergyEmitter.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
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

}  // namespace game
