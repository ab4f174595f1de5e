/*
 * Registers the marker component with an empty body, adding no behaviour.
 */
#include "progression/VisualPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(VisualPlayer) {}

}  // namespace game
