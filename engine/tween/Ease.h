// Easing curves: how a tween's progress maps to the fraction of the way from start to end.
#pragma once

#include <string>

namespace engine {

struct EnumInfo;

/// The standard easing curves. The In forms start slowly, the Out forms end slowly, the InOut forms
/// do both; Back overshoots, Elastic springs and Bounce bounces off the end value. Content names
/// them by these member names ("OutBack").
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The curve's value at progress `t` in [0, 1] (t is clamped). Every curve gives 0 at 0 and 1 at 1;
/// Back and Elastic leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

/// Member names for content fields and for parsing.
const EnumInfo& EnumInfoOf(Ease*);
/// False (and `ease` untouched) when the name is not one of the member names.
bool EaseFromName(const std::string& name, Ease& ease);

}  // namespace engine
