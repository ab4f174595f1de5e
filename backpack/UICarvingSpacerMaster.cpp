/*
 * Keeps the strip at a fixed vertical offset from the backpack, looking the backpack up by tag
 * while the reference is empty.
 */
#include "backpack/UICarvingSpacerMaster.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

PD_REGISTER_COMPONENT(UICarvingSpacerMaster) {}

void UICarvingSpacerMaster::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "differenceY", differenceY, engine::kRunTimeOnly);
}

void UICarvingSpacerMaster::OnFrame() {
  engine::Transform* t = transform();
  if (!backpack) {
    backpack = engine::World::FindWithTag("Inventory");
    // Measured only when a backpack is found: strip at y -3 and backpack at 1 give -4, so a
    // backpack at 2 later puts the strip at -2.
    if (backpack) differenceY = t->position().y - backpack->transform()->position().y;
    return;
  }
  const engine::Vec3 b = backpack->transform()->position();
  const engine::Vec3 at{b.x, b.y + differenceY, t->position().z};
  if (t->position() != at) t->SetPosition(at);
}

}  // namespace game
