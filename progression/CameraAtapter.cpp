/*
 * Sets the world camera's orthographic size from the screen's proportions, once at creation.
 */
#include "progression/CameraAtapter.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
// The world is drawn at this many reference pixels per unit.
constexpr float kPixelsPerUnit = 100;
constexpr float kReferenceWidth = 1080;
}  // namespace

PD_REGISTER_COMPONENT(CameraAtapter) {}

void CameraAtapter::OnCreate() {
  // A camera already assigned is kept; the object's own camera is only the fallback.
  if (!_camera) _camera = gameObject()->GetComponent<engine::Camera>();
  if (!_camera) return;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (width <= 0) return;
  // Orthographic size is half the visible height in world units. A 1080 x 1920 screen gives 1920 /
  // 1080 x 1080 x 0.5 / 100 = 9.6, which leaves the width at 10.8.
  _camera->orthographicSize = height / width * kReferenceWidth * 0.5f / kPixelsPerUnit;
}

void CameraAtapter::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "DEFAULT_SIZE", DEFAULT_SIZE);
  engine::Field(v, "_camera", _camera);
}

}  // namespace game
