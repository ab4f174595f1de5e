// The game's one shared random generator, whose state can be saved and restored.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

class FieldVisitor;

/// One xorshift128 generator for the whole process: every random choice of the game draws from it,
/// so saving its state with a run and restoring it on load makes the reloaded run draw the same
/// numbers. Until InitState or SetState is called it is seeded from the system's entropy source.
///
/// Each call of Range or Value consumes exactly one number of the sequence, whatever its arguments
/// (an empty integer range included), so the sequence a run sees depends only on how many draws it
/// made. Main thread only, like the rest of the engine.
class Random {
 public:
  /// The whole generator state: four words, never all zero while in use.
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    bool operator==(const State&) const = default;
    /// Stored by the save library as four unsigned fields.
    void Describe(FieldVisitor& v);
  };

  /// Restarts the sequence from a seed; the same seed always gives the same sequence.
  static void InitState(uint32_t seed);
  static State state();
  /// Continues from a state returned by state(). An all-zero state (which would draw only zeros,
  /// e.g. a save written before any state was stored) is treated as InitState(0).
  static void SetState(const State& s);

  /// A whole number in [min, maxExclusive); min itself when maxExclusive <= min.
  static int Range(int min, int maxExclusive);
  /// A number in [min, max], both ends included (swapped bounds are accepted).
  static float Range(float min, float max);
  /// A number in [0, 1], both ends included.
  static float Value();

  /// Puts the elements of [first, last) in a uniformly random order (Fisher-Yates).
  template <class It>
  static void Shuffle(It first, It last) {
    auto n = static_cast<int>(std::distance(first, last));
    for (int i = n - 1; i > 0; --i) {
      int j = Range(0, i + 1);
      if (j != i) std::iter_swap(first + i, first + j);
    }
  }
  template <class Container>
  static void Shuffle(Container& c) {
    Shuffle(std::begin(c), std::end(c));
  }

 private:
  static uint32_t Next();
};

}  // namespace engine
