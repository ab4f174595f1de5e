/*
 * Copies y into z late in the frame, because Overworld_FollowPath's OnFrame sets z to 0 while
 * walking.
 */
#include "dungeon/Overworld_Z_Positioner.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(Overworld_Z_Positioner) {}

void Overworld_Z_Positioner::OnLateFrame() {
  const engine::Vec3 at = transform()->position();
  transform()->SetPosition({at.x, at.y, at.y});
}

}  // namespace game
