/*
 * Copies another transform's position onto its own object each frame, and destroys that object
 * when nothing active is left to follow.
 */
#include "progression/Follow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(Follow) {}

void Follow::OnFrame() {
  // The null test must come first, as the second test reads through `follow`.
  if (!follow || !follow->gameObject()->activeInHierarchy()) {
    engine::Destroy(gameObject());
    return;
  }
  transform()->SetPosition(follow->position());
}

void Follow::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "follow", follow);
}

}  // namespace game
