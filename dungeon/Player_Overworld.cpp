#include "dungeon/Player_Overworld.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace game {

PD_REGISTER_COMPONENT(Player_Overworld) {}

void Player_Overworld::OnFirstFrame() { animator = gameObject()->GetComponent<engine::Animator>(); }

void Player_Overworld::OnFrame() {
  if (!engine::Input::GetPointer() || told_) return;
  // TODO(3D physics): cast the camera's ray through the pointer and FindNewPath of the avatar's
  // Overworld_FollowPath to the hit point's x and y.
  told_ = true;
  engine::Log::Warn(
      "Player_Overworld: the 3D ray cast is not available; the avatar does not follow the pointer");
}

void Player_Overworld::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "animator", animator, engine::kRunTimeOnly);
  engine::Field(v, "speed", speed);
}

}  // namespace game
