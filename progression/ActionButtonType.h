// The combat action buttons by kind, as a character lists the buttons it gets.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace game {

/// The action buttons a character can have in battle. The action-button manager owns this kind
/// and names it ActionButtonManager::Type (an alias of this type), so that the character data
/// can list buttons without depending on the combat flow.
PD_ENUM(ActionButtonType, int32_t, Reorganize = 0, Scratch = 1, Test = 2, RunOnce = 3,
        RunForever = 4);

}  // namespace game
