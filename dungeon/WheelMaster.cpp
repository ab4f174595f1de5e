#include "dungeon/WheelMaster.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(WheelMaster) {}

void WheelMaster::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "EventBoxAnimator", EventBoxAnimator);
}

}  // namespace game
