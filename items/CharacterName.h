// The playable characters by name, as item and enemy templates list whom they are for.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace game {

/// The characters a run can be played with; Any stands for all of them in template filters. The
/// character record owns this kind and names it Character::CharacterName (an alias of this type),
/// so that the item model can use it without depending on progression.
PD_ENUM(CharacterName, int32_t, Any = 0, Purse = 1, Satchel = 2, Tote = 3, CR8 = 4);

}  // namespace game
