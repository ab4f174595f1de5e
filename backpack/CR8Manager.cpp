#include "backpack/CR8Manager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(CR8Manager) {}

CR8Manager::CR8Manager() = default;
CR8Manager::~CR8Manager() = default;

void CR8Manager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "setToRunForever", setToRunForever);
  engine::Field(v, "isRunning", isRunning, engine::kRunTimeOnly);
  engine::Field(v, "skippedTurnToReorg", skippedTurnToReorg, engine::kRunTimeOnly);
  engine::Field(v, "exit", exit, engine::kRunTimeOnly);
  engine::Field(v, "turnSpent", turnSpent, engine::kRunTimeOnly);
}

}  // namespace game
