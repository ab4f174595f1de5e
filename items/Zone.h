// The dungeon zones, as item templates list where an item may be found.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace game {

/// The zones of the dungeon. The zone data (DungeonLevel) owns
/// this kind and names it DungeonLevel::Zone (an alias of this type), so that the item model can
/// use it without depending on the floors.
PD_ENUM(Zone, int32_t, dungeon = 0, deepCave = 1, magmaCore = 2, EnchantedSwamp = 3,
        theBramble = 4);

}  // namespace game
