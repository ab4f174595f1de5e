/*
 * Maps draws from one fixed-seed stream onto whole-number and float ranges. Both overloads advance
 * that same stream, so the order of calls decides the results.
 */
#include "progression/DecorationRandom.h"

#include <cstdint>
#include <random>

namespace game {

namespace {
std::minstd_rand& Stream() {
  static std::minstd_rand stream(20261231u);
  return stream;
}
}  // namespace

int DecorationRandom::Range(int min, int maxExclusive) {
  // Drawn before the range check, so an empty range still uses up one draw.
  const uint32_t draw = Stream()();
  if (maxExclusive <= min) return min;
  // Subtracted in 64 bits, since the width of a range such as INT_MIN to INT_MAX doesn't fit an
  // int.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float DecorationRandom::Range(float min, float max) {
  const std::minstd_rand::result_type draw = Stream()() - std::minstd_rand::min();
  const double t = static_cast<double>(draw) / (std::minstd_rand::max() - std::minstd_rand::min());
  return static_cast<float>(min + (max - min) * t);
}

}  // namespace game
