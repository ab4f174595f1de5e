/*
 * Maps a tween's progress to an eased fraction, and looks curves up by name. EvaluateEase clamps
 * the progress and settles both ends before choosing a formula, so the formulas see values
 * strictly between 0 and 1. Most in-out curves are built from their in form by InOut.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
// InOut halves the curve it is given, overshoot included. The larger constant makes up for that:
// both in-back forms dip to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four pieces of one parabola, each shifted to its own low point, with the lows rising towards 1.
// For t = 0.5 the second piece applies: t becomes about -0.045 and the result is 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out curves are the in curve squeezed into the first half and its mirror into the second.
template <class F>
float InOut(F in, float t) {
  // Both halves meet at 0.5 as long as in(1) is 1. With a quadratic `in`, t = 0.75 gives 1 -
  // in(0.5) / 2 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InPow(float t, int n) { return std::pow(t, float(n)); }
float OutPow(float t, int n) { return 1 - std::pow(1 - t, float(n)); }

}  // namespace

float EvaluateEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The exact ends matter: a finished tween must land on its end value whatever the curve.
  if (t <= 0) return 0;
  // Some formulas miss the ends slightly: InExpo at 0 would give 2^-10, and OutExpo at 1 would
  // give 1 - 2^-10.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOut([](float x) { return InPow(x, 2); }, t);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOut([](float x) { return InPow(x, 3); }, t);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOut([](float x) { return InPow(x, 4); }, t);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOut([](float x) { return InPow(x, 5); }, t);
    case Ease::InExpo:
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return InOut([](float x) { return x <= 0 ? 0 : std::pow(2.0f, 10 * x - 10); }, t);
    case Ease::InCirc:
      // The clamp above keeps the value under the root from going negative.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return InOut([](float x) { return 1 - std::sqrt(1 - x * x); }, t);
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      // The same as 1 - InBack(1 - t), written out with u running from -1 to 0.
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return InOut([](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; }, t);
    case Ease::InElastic:
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      // Written out instead of using InOut because its wave has a different period from InElastic.
      // The halves still meet: at t = 0.5 the sine is -1, giving -1 / 2 + 1 = 0.5.
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut([](float x) { return 1 - OutBounce(1 - x); }, t);
  }
  // Reached for a value outside the enum, which then behaves as Linear.
  return t;
}

// The null pointer only selects the enum by its type. The number goes into a local first, so a
// failed lookup leaves `ease` alone.
bool EaseFromName(const std::string& name, Ease& ease) {
  int v = 0;
  if (!EnumInfoOf(static_cast<Ease*>(nullptr)).ValueOf(name, v)) return false;
  ease = static_cast<Ease>(v);
  return true;
}

}  // namespace engine
