/*
 * Pins down the behavior of the shared random generator: repeatable sequences, exact range ends,
 * even coverage, and a state that can be saved and restored. The generator is static, so its state
 * carries over from one test to the next; each test therefore starts with InitState or SetState
 * before it draws. Two hand-made states force the highest and the lowest raw output, which lets
 * the range ends be checked directly instead of waiting for luck. Fixed seeds make the statistical
 * checks give the same result on every run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"

namespace {
using engine::Random;

// Output 0xFFFFFFFF next: s0 = 0 makes the xor term vanish and x ^ (x >> 19) is all ones for this
// x.
constexpr Random::State kTopState{0, 7, 9, 0xFFFFE000u};
// Output 0 next.
constexpr Random::State kBottomState{0, 7, 9, 0};

// Interleaves the three kinds of draw, so n rounds consume 3 * n outputs and a mismatch in any
// kind shows up. The integers run from -50 to 49 and convert to float exactly.
std::vector<float> MixedDraws(int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(static_cast<float>(Random::Range(-50, 50)));
    out.push_back(Random::Range(-1.0f, 1.0f));
    out.push_back(Random::Value());
  }
  return out;
}

TEST(Random, SameSeedGivesSameSequence) {
  Random::InitState(42);
  auto first = MixedDraws(200);
  Random::InitState(42);
  EXPECT_EQ(MixedDraws(200), first);
  Random::InitState(43);
  EXPECT_NE(MixedDraws(200), first);
}

TEST(Random, SequenceOfAKnownSeedNeverChanges) {
  // Recorded sessions replay against this sequence: changing the generator breaks them.
  Random::InitState(12345);
  // The first word is the seed itself. Checking the state before drawing separates a changed
  // seeding from a changed generator step.
  EXPECT_EQ(Random::state(), (Random::State{12345, 2003863422u, 2690739229u, 1915043646u}));
  std::vector<int> draws;
  for (int i = 0; i < 10; ++i) draws.push_back(Random::Range(0, 100));
  EXPECT_EQ(draws, (std::vector<int>{45, 50, 17, 43, 16, 25, 83, 13, 26, 30}));
}

TEST(Random, RestoredStateRepeatsTheDraws) {
  Random::InitState(7);
  MixedDraws(37);
  Random::State saved = Random::state();
  auto after = MixedDraws(100);
  // Moves the generator further on, so the repeat below can come only from the restored state.
  MixedDraws(5);
  Random::SetState(saved);
  EXPECT_EQ(MixedDraws(100), after);
}

// An empty range, a reversed one and a zero-width one must still advance the state. If one
// returned early without drawing, each later value in a replay would shift by one place.
TEST(Random, EveryCallConsumesOneDrawWhateverItsArguments) {
  Random::InitState(3);
  Random::Range(5, 5);
  Random::Range(9, 2);
  Random::Range(1.0f, 1.0f);
  Random::Value();
  Random::State afterFour = Random::state();
  Random::InitState(3);
  for (int i = 0; i < 4; ++i) Random::Range(0, 10);
  EXPECT_EQ(Random::state(), afterFour);
}

// In a xorshift generator a state of zeros produces zeros forever, so SetState has to replace it.
// The last check confirms that the state has left zero.
TEST(Random, AllZeroStateActsLikeSeedZero) {
  Random::SetState(Random::State{});
  auto fromZero = MixedDraws(20);
  Random::InitState(0);
  EXPECT_EQ(MixedDraws(20), fromZero);
  EXPECT_NE(Random::state(), Random::State{});
}

TEST(Random, IntRangeStaysInsideAndCoversEveryValue) {
  Random::InitState(11);
  std::map<int, int> counts;
  // The upper end is exclusive: -2 to 3 gives six values, so 60000 draws put about 10000 on each.
  // The tolerance of 500 is more than five standard deviations, about 91 each.
  for (int i = 0; i < 60000; ++i) counts[Random::Range(-2, 4)]++;
  ASSERT_EQ(counts.size(), 6u);
  EXPECT_EQ(counts.begin()->first, -2);
  EXPECT_EQ(counts.rbegin()->first, 3);
  for (auto [value, n] : counts) EXPECT_NEAR(n, 10000, 500) << value;
}

TEST(Random, IntRangeEnds) {
  Random::SetState(kTopState);
  EXPECT_EQ(Random::Range(0, 10), 9);
  Random::SetState(kTopState);
  // The span of 4294967295 does not fit in an int, so this fails if the width is computed in
  // signed arithmetic. The highest result is INT_MAX - 1, as the upper end is excluded.
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1);
  Random::SetState(kBottomState);
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MIN);
  EXPECT_EQ(Random::Range(4, 4), 4);
  // With the ends reversed the first argument comes back, the same as for the empty range above.
  EXPECT_EQ(Random::Range(4, -10), 4);
}

struct FloatCase {
  float min, max;
};

// Computing min + (max - min) * 1 in float can miss max. From -1e6 to 1e-3 the width rounds to
// 1e6, so the sum would be 0 instead of 0.001; the upper end has to be hit exactly all the same.
TEST(Random, FloatRangeIncludesBothEndsExactly) {
  for (FloatCase c :
       {FloatCase{0, 1}, {2, 5}, {0.1f, 0.3f}, {-1.7f, 3.3f}, {0.95f, 1.05f}, {-1e6f, 1e-3f}}) {
    Random::SetState(kTopState);
    EXPECT_EQ(Random::Range(c.min, c.max), c.max) << c.min << ".." << c.max;
    Random::SetState(kBottomState);
    EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ".." << c.max;
  }
  Random::SetState(kTopState);
  EXPECT_EQ(Random::Value(), 1.0f);
  Random::SetState(kBottomState);
  EXPECT_EQ(Random::Value(), 0.0f);
}

TEST(Random, FloatRangeStaysInside) {
  Random::InitState(5);
  // Both start outside the range on the far side, so the first draw replaces them.
  float lowest = 10, highest = -10;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Range(0.9f, 1.1f);
    ASSERT_GE(v, 0.9f);
    ASSERT_LE(v, 1.1f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    // Reversed float ends are accepted, and the result stays between them.
    float swapped = Random::Range(3.0f, -3.0f);
    ASSERT_GE(swapped, -3.0f);
    ASSERT_LE(swapped, 3.0f);
  }
  // A strip of 0.001 is 1/200 of the width, so about 100 of the 20000 draws fall into it at each
  // end.
  EXPECT_LT(lowest, 0.901f);
  EXPECT_GT(highest, 1.099f);
}

TEST(Random, ShuffleReachesEveryOrder) {
  Random::InitState(9);
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> v{1, 2, 3, 4};
    Random::Shuffle(v);
    // Sorting a copy shows that no element was lost or doubled, while v keeps the shuffled order
    // for the set.
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4}));
    seen.insert(v);
  }
  // Four elements have 4! = 24 orders, each expected about 83 times in 2000 shuffles.
  EXPECT_EQ(seen.size(), 24u);
  std::vector<int> empty;
  Random::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

// Keeps the unsigned fields of one record by name, as the save library would.
class UnsignedFields : public engine::FieldVisitor {
 public:
  std::map<std::string, uint32_t> values;
  bool reading = false;

  bool IsReading() const override { return reading; }
  // One call serves both directions: it stores the value when saving and overwrites v when
  // reading. A name that was never saved makes at() throw.
  void Visit(const char* name, uint32_t& v, uint32_t) override {
    if (reading)
      v = values.at(name);
    else
      values[name] = v;
  }
  void Visit(const char* name, bool&, uint32_t) override { Unexpected(name); }
  void Visit(const char* name, int32_t&, uint32_t) override { Unexpected(name); }
  void Visit(const char* name, int64_t&, uint32_t) override { Unexpected(name); }
  void Visit(const char* name, float&, uint32_t) override { Unexpected(name); }
  void Visit(const char* name, double&, uint32_t) override { Unexpected(name); }
  void Visit(const char* name, std::string&, uint32_t) override { Unexpected(name); }
  void VisitEnum(const char* name, int&, const engine::EnumInfo&, uint32_t) override {
    Unexpected(name);
  }
  void VisitRef(const char* name, engine::Object*&, const std::type_info&, uint32_t) override {
    Unexpected(name);
  }
  void VisitAsset(const char* name, std::shared_ptr<engine::Asset>&, const std::type_info&,
                  uint32_t) override {
    Unexpected(name);
  }
  // Returning true lets the visit go on into the record's fields.
  bool BeginObject(const char*, uint32_t) override { return true; }
  void EndObject() override {}
  size_t BeginList(const char* name, size_t, uint32_t) override {
    Unexpected(name);
    return 0;
  }
  void EndList() override {}
  void Error(const char* name, const std::string& message) override {
    ADD_FAILURE() << (name ? name : "?") << ": " << message;
  }

 private:
  static void Unexpected(const char* name) {
    ADD_FAILURE() << "unexpected field " << (name ? name : "?");
  }
};

TEST(Random, StateGoesThroughItsFieldDescription) {
  Random::InitState(77);
  MixedDraws(3);
  Random::State saved = Random::state();
  UnsignedFields fields;
  engine::Field(fields, "random", saved);
  // The map is keyed by name, so four entries also prove that the four names differ.
  EXPECT_EQ(fields.values.size(), 4u);
  // Reading the state did not advance the generator, so these draws start exactly at the saved
  // state.
  auto expected = MixedDraws(10);

  // Moves the generator elsewhere, so the final match depends on the loaded state alone.
  Random::InitState(1);
  Random::State loaded;
  fields.reading = true;
  engine::Field(fields, "random", loaded);
  EXPECT_EQ(loaded, saved);
  Random::SetState(loaded);
  EXPECT_EQ(MixedDraws(10), expected);
}

}  // namespace
