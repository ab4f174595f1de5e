#include "backpack/ItemMovementManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(ItemMovementManager) {}

void ItemMovementManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "isRunning", isRunning, engine::kRunTimeOnly);
  engine::Field(v, "isCheckingForPuzzle", isCheckingForPuzzle, engine::kRunTimeOnly);
}

}  // namespace game
