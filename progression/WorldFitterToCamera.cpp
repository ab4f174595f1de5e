/*
 * Rescales its object every frame from the current screen size, so a resize or rotation shows at
 * the next frame.
 */
#include "progression/WorldFitterToCamera.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
// The aspect the world objects were drawn for.
constexpr float kDrawnAspect = 1.777778f;
}  // namespace

PD_REGISTER_COMPONENT(WorldFitterToCamera) {}

// For example, 2400 x 1080 gives 2.2222 / 1.777778, about 1.25.
float WorldFitterToCamera::XScale(float screenWidth, float screenHeight) {
  // Keeps a zero height out of the division below.
  if (screenHeight <= 0) return 1;
  return screenWidth / screenHeight / kDrawnAspect;
}

void WorldFitterToCamera::OnFrame() {
  const float x = XScale(static_cast<float>(engine::Screen::width()),
                         static_cast<float>(engine::Screen::height()));
  // Y and z are written too, so a scale set elsewhere on this object lasts only until the next
  // frame.
  transform()->SetLocalScale({x, 1, 1});
}

void WorldFitterToCamera::Describe(engine::FieldVisitor& v) { Component::Describe(v); }

}  // namespace game
