// The run-variant numbers that the app service keeps its best times under.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace game {

PD_ENUM(RunTypeMenu, int32_t, Standard = 0, HardMode1 = 1, HardMode2 = 2, HardMode3 = 3,
        HardMode4 = 4, HardMode5 = 5, HardMode6 = 6);

}  // namespace game
