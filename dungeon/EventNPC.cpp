#include "dungeon/EventNPC.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(EventNPC) {}

}  // namespace game
