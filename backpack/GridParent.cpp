/*
 * Registers GridParent with the engine's type registry; it adds no behaviour.
 */
#include "backpack/GridParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(GridParent) {}

}  // namespace game
