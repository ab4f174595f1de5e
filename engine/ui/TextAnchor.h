// Where content sits inside a rect: nine positions from upper left to lower right.
#pragma once

#include "engine/core/Enum.h"

namespace engine {

/// Row-major from the top: the value modulo 3 is the column (left, center, right) and the value
/// divided by 3 the row (upper, middle, lower).
PD_ENUM(TextAnchor, int, UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3,
        MiddleCenter = 4, MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8);

}  // namespace engine
