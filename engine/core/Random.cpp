#include "engine/core/Random.h"

#include <chrono>
#include <cmath>
#include <random>

#include "engine/core/Fields.h"

namespace engine {
namespace {
struct Generator {
  Random::State state;
  bool seeded = false;
};
Generator& G() {
  static Generator g;
  return g;
}

Random::State StateFromSeed(uint32_t seed) {
  // The usual linear recurrence spreads a small seed over all four words; its second word is
  // never zero, so the state can't be the all-zero one that xorshift never leaves.
  uint32_t s[4];
  s[0] = seed;
  for (uint32_t i = 1; i < 4; ++i) s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + i;
  return {s[0], s[1], s[2], s[3]};
}

void EnsureSeeded() {
  Generator& g = G();
  if (g.seeded) return;
  std::random_device device;
  uint32_t seed =
      device() ^ static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  g.state = StateFromSeed(seed);
  g.seeded = true;
}
}  // namespace

void Random::State::Describe(FieldVisitor& v) {
  Field(v, "s0", s0);
  Field(v, "s1", s1);
  Field(v, "s2", s2);
  Field(v, "s3", s3);
}

void Random::InitState(uint32_t seed) {
  G().state = StateFromSeed(seed);
  G().seeded = true;
}

Random::State Random::state() {
  EnsureSeeded();
  return G().state;
}

void Random::SetState(const State& s) {
  if (s == State{}) {
    InitState(0);
    return;
  }
  G().state = s;
  G().seeded = true;
}

uint32_t Random::Next() {
  EnsureSeeded();
  State& s = G().state;
  uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  return s.s3;
}

int Random::Range(int min, int maxExclusive) {
  uint32_t r = Next();
  if (maxExclusive <= min) return min;
  // Multiply-shift instead of modulo keeps to one draw per call; the bias is below span / 2^32,
  // far under anything a game range can show.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  uint64_t offset = (static_cast<uint64_t>(r) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

float Random::Value() {
  // 23 bits fit a float's mantissa exactly; dividing by the largest of them reaches 1 itself. The
  // high bits are taken because xorshift's low bits are its weakest.
  constexpr uint32_t kMax = (1u << 23) - 1;
  return static_cast<float>(Next() >> 9) / static_cast<float>(kMax);
}

float Random::Range(float min, float max) {
  // min + (max - min) * v can miss max (and even leave the range) by rounding; std::lerp gives
  // min and max exactly at 0 and 1 and stays between them.
  return std::lerp(min, max, Value());
}

}  // namespace engine
