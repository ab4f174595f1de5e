/*
 * Seeds random generators and clamps a start and length so that the resulting range stays inside
 * its source.
 */
#include "framework/Internal.h"

#include <algorithm>
#include <chrono>

namespace game {

std::mt19937 Internal::MakeRandom(std::optional<uint32_t> seed) {
  return std::mt19937(seed ? *seed : MakeSeed());
}

uint32_t Internal::MakeSeed() {
  const auto ticks = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  std::random_device device;
  return uint32_t(ticks ^ (ticks >> 32)) ^ device();
}

Internal::Range Internal::NormalizationPosition(int sourceLength, int start,
                                                std::optional<int> length) {
  const int n = std::max(sourceLength, 0);
  // With 10 elements, a start of -3 becomes 7 and -12 becomes 0.
  if (start < 0) start = std::max(n + start, 0);
  start = std::min(start, n);
  int len;
  // From start 7 of 10, length -1 gives 2, -5 gives 0 and 8 gives 3.
  if (!length)
    len = n - start;
  else if (*length < 0)
    len = std::max(n - start + *length, 0);
  else
    len = std::min(*length, n - start);
  return {start, len};
}

}  // namespace game
