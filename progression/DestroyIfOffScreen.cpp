/*
 * Destroys an object once its height differs too much from the one recorded at its first frame.
 * Only y is compared, so sideways movement has no effect.
 */
#include "progression/DestroyIfOffScreen.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
// How far from its start the object may drift, in world units.
constexpr float kMaxDrift = 3;
}  // namespace

PD_REGISTER_COMPONENT(DestroyIfOffScreen) {}

void DestroyIfOffScreen::OnFirstFrame() {
  _startedY = transform()->position().y;
  started = true;
}

void DestroyIfOffScreen::OnFrame() {
  // Before the first frame `_startedY` is still 0, and an object placed at y = 10 would count as
  // 10 units adrift.
  if (!started) return;
  if (std::fabs(transform()->position().y - _startedY) > kMaxDrift) engine::Destroy(gameObject());
}

void DestroyIfOffScreen::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "started", started, engine::kRunTimeOnly);
  engine::Field(v, "_startedY", _startedY, engine::kRunTimeOnly);
  engine::Field(v, "destroy_delta", destroy_delta);
}

}  // namespace game
