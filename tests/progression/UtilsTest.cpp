/*
 * Checks that text pieces are joined in order, also when several threads join at once, and that
 * generated ids are signed 64-bit numbers in decimal. The byte conversion is tested on fixed
 * input, the generator on 200 samples.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "progression/Utils.h"

using game::Utils;

namespace {

TEST(Utils, CombineJoinsInOrder) {
  EXPECT_EQ(Utils::combine(std::vector<std::string>{}), "");
  EXPECT_EQ(Utils::combine({"a", "bc", "", "d"}), "abcd");
  EXPECT_EQ(Utils::combine("lvl_", {"3", "x"}), "lvl_3x");
  EXPECT_EQ(Utils::combine("floor", -12), "floor-12");
}

TEST(Utils, CombineFromSeveralThreadsGivesWholeSeparateResults) {
  constexpr int kThreads = 6, kRounds = 2000;
  std::vector<int> bad(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &bad] {
      // Letter and length differ by thread, so a piece leaking from another thread's result would
      // break the comparison.
      const std::string mine(size_t(20 + t), char('a' + t));
      for (int i = 0; i < kRounds; ++i) {
        std::string want = "T" + std::to_string(t) + ":" + mine + std::to_string(i);
        // Each thread counts into its own element, which needs no lock; the counts are read only
        // after every join.
        if (Utils::combine("T" + std::to_string(t) + ":", {mine, std::to_string(i)}) != want)
          ++bad[size_t(t)];
      }
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(bad[size_t(t)], 0) << "thread " << t;
}

TEST(Utils, UniqueIdsAreSigned64BitDecimals) {
  const uint8_t low[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  EXPECT_EQ(Utils::UIdValue(low), 1) << "little-endian, the last 8 bytes ignored";
  const uint8_t neg[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(Utils::UIdValue(neg), -1);
  // Byte 7 is the most significant, so 0x80 there sets just the sign bit.
  const uint8_t top[16] = {0, 0, 0, 0, 0, 0, 0, 0x80};
  EXPECT_EQ(Utils::UIdValue(top), INT64_MIN);

  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string id = Utils::GenerateUId();
    int64_t value = 0;
    auto [end, err] = std::from_chars(id.data(), id.data() + id.size(), value);
    EXPECT_EQ(err, std::errc()) << id;
    EXPECT_EQ(end, id.data() + id.size()) << id;
    // Printing the value again catches leading zeros, which from_chars accepts.
    EXPECT_EQ(std::to_string(value), id);
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
