// Marks the object of the player's figure in a scene; it does nothing itself.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// No behaviour: scenes and templates name it on the player's figure.
class VisualPlayer : public engine::Component {};

}  // namespace game
