#include "items/SpecialItemTote.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(SpecialItemTote) {}

SpecialItemTote::SpecialItemTote() = default;
SpecialItemTote::~SpecialItemTote() = default;

void SpecialItemTote::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  DescribeSpecialItem(v, engine::kFieldNone);
  engine::Field(v, "type", type);
}

void SpecialItemTote::UseSpecialEffect(Status& /*target*/) {
  engine::Log::Warn("SpecialItemTote: the carving deck is not available yet");
}

}  // namespace game
