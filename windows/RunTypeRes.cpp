/*
 * Registers the component and exposes its variant list to field visitors; it has no behaviour of
 * its own.
 */
#include "windows/RunTypeRes.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "progression/RunType.h"

namespace game {

PD_REGISTER_COMPONENT(RunTypeRes) {}

void RunTypeRes::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "RunTypes", RunTypes);
}

}  // namespace game
