/*
 * Binds the camera found on the component's own object to the main service core, doing nothing
 * when the key is empty or the core or camera is missing, and exposes the key as a described
 * field.
 */
#include "framework/CameraBind.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/service/ServiceCore.h"

namespace game {

PD_REGISTER_COMPONENT(CameraBind) {}

void CameraBind::OnFirstFrame() {
  if (CameraKey.empty()) return;
  engine::ServiceCore* core = engine::ServiceCore::Main();
  auto* camera = gameObject()->GetComponent<engine::Camera>();
  if (core && camera) core->BindNamed<engine::Camera>(CameraKey, camera);
}

void CameraBind::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "CameraKey", CameraKey);
}

}  // namespace game
