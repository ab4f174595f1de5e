#include "items/Satchel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "items/Item2.h"

namespace game {

PD_REGISTER_COMPONENT(Satchel) {}

Satchel::Satchel() = default;
Satchel::~Satchel() = default;

void Satchel::Describe(engine::FieldVisitor& v) { Component::Describe(v); }

bool Satchel::Cram(Item2* item, Area area, AreaDistance areaDistance, Area directionalOverride) {
  return Record(item, area, areaDistance, directionalOverride, false);
}

bool Satchel::CramHightlight(Item2* item, Area area, AreaDistance areaDistance,
                             Area directionalOverride) {
  return Record(item, area, areaDistance, directionalOverride, true);
}

bool Satchel::Record(Item2* item, Area area, AreaDistance areaDistance, Area directionalOverride,
                     bool highlight) {
  requests.push_back({item, area, areaDistance, directionalOverride, highlight});
  engine::Log::Warn("Satchel: cram pushes are not available yet");
  return false;
}

}  // namespace game
