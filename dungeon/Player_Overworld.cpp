#include "dungeon/Player_Overworld.h"

#include "dungeon/Overworld_FollowPath.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/GroundPlane.h"
#include "engine/render/Camera.h"

namespace game {

PD_REGISTER_COMPONENT(Player_Overworld) {}

void Player_Overworld::OnFirstFrame() { animator = gameObject()->GetComponent<engine::Animator>(); }

void Player_Overworld::OnFrame() {
  if (!engine::Input::GetPointer()) return;
  const engine::Camera* camera = engine::Camera::main();
  auto* walker = gameObject()->GetComponent<Overworld_FollowPath>();
  if (!camera || !walker) return;
  // The town is drawn on the ground plane z = 0 and the camera looks straight along +z, so the
  // ray through the pointer starts at the pointer's point level with the camera.
  engine::Vec3 from = camera->ScreenToWorldPoint(engine::Input::pointerPosition());
  from.z = camera->transform()->position().z;
  engine::Vec3 hit;
  if (engine::GroundPlane::Raycast(from, {0, 0, 1}, 0, hit)) walker->FindNewPath({hit.x, hit.y});
}

void Player_Overworld::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "animator", animator, engine::kRunTimeOnly);
  engine::Field(v, "speed", speed);
}

}  // namespace game
