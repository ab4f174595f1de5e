// The character of a room event.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// Marks the figure of a room event. The core game only tests whether an object has one among
/// its children. TODO(event work): the figure's greeting, its character and run-variant filters.
class EventNPC : public engine::Component {};

}  // namespace game
