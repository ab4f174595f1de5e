// Shared pieces of the text and array helpers: random generators and range normalisation.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace game {

class Internal {
 public:
  /// A generator seeded with `seed`, or else with MakeSeed.
  static std::mt19937 MakeRandom(std::optional<uint32_t> seed = std::nullopt);
  /// The clock's tick count mixed (exclusive or) with fresh random bits.
  static uint32_t MakeSeed();

  struct Range {
    int start = 0;
    int length = 0;
  };
  /// Normalises a start and length against a source of `sourceLength` elements. A negative
  /// start counts from the end (not below 0) and a start past the end is the end; no length
  /// means to the end, a negative one stops that many elements before the end (not below 0),
  /// and a positive one is cut at the end.
  static Range NormalizationPosition(int sourceLength, int start,
                                     std::optional<int> length = std::nullopt);
};

}  // namespace game
