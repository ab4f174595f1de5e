// Easing curves: how a tween's progress maps to the fraction of the way from start to end.
#pragma once

#include <string>

#include "engine/core/Enum.h"

namespace engine {

/// The standard easing curves. The In forms start slowly, the Out forms end slowly, the InOut forms
/// do both; Back overshoots, Elastic springs and Bounce bounces off the end value. Content names
/// them by these member names ("OutBack").
PD_ENUM(Ease, int, Linear = 0, InSine = 1, OutSine = 2, InOutSine = 3, InQuad = 4, OutQuad = 5,
        InOutQuad = 6, InCubic = 7, OutCubic = 8, InOutCubic = 9, InQuart = 10, OutQuart = 11,
        InOutQuart = 12, InQuint = 13, OutQuint = 14, InOutQuint = 15, InExpo = 16, OutExpo = 17,
        InOutExpo = 18, InCirc = 19, OutCirc = 20, InOutCirc = 21, InBack = 22, OutBack = 23,
        InOutBack = 24, InElastic = 25, OutElastic = 26, InOutElastic = 27, InBounce = 28,
        OutBounce = 29, InOutBounce = 30);

/// The curve's value at progress `t` in [0, 1] (t is clamped). Every curve gives 0 at 0 and 1 at 1;
/// Back and Elastic leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

/// False (and `ease` untouched) when the name is not one of the member names.
bool EaseFromName(const std::string& name, Ease& ease);

}  // namespace engine
