/*
 * Checks that the clock follows the system time until it is pinned, then moves only by Advance,
 * and that Reset returns it to the system. Since the pin is static state, the fixture resets it
 * after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"

namespace {
using engine::Clock;
using namespace std::chrono;
using namespace std::chrono_literals;

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::Reset(); }
};

TEST_F(ClockTest, FollowsTheSystemUntilPinned) {
  auto before = system_clock::now();
  auto now = Clock::Now();
  auto after = system_clock::now();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST_F(ClockTest, PinnedClockStandsStillAndMoves) {
  Clock::TimePoint march = sys_days{2024y / March / 1} + 12h;
  Clock::SetNow(march);
  EXPECT_EQ(Clock::Now(), march);
  EXPECT_EQ(Clock::Now(), march);
  EXPECT_EQ(Clock::UnixSeconds(), 1709294400);
  Clock::Advance(25h + 500ms);
  EXPECT_EQ(Clock::Now(), march + 25h + 500ms);
  EXPECT_EQ(Clock::UnixSeconds(), 1709294400 + 25 * 3600);
  Clock::Advance(-26h);
  EXPECT_EQ(Clock::Now(), march - 1h + 500ms);
}

TEST_F(ClockTest, UnixSecondsRoundDownBefore1970) {
  // -1.5 s rounds down to -2; cutting off the fraction would give -1.
  Clock::SetNow(Clock::TimePoint{} - 1500ms);
  EXPECT_EQ(Clock::UnixSeconds(), -2);
}

TEST_F(ClockTest, AdvanceFromTheSystemTimeAndReset) {
  auto before = system_clock::now();
  Clock::Advance(48h);
  auto pinned = Clock::Now();
  EXPECT_GE(pinned, before + 48h);
  EXPECT_LE(pinned, system_clock::now() + 48h);
  Clock::Reset();
  EXPECT_LT(Clock::Now(), pinned - 47h);
}

TEST_F(ClockTest, AdvanceFromManyThreadsLosesNothing) {
  Clock::TimePoint start = sys_days{2030y / January / 1};
  Clock::SetNow(start);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      // Four threads add 1000 s each while also reading. One lost update would leave the sum below
      // 4000 s, and the pinned start lets the test demand equality.
      for (int i = 0; i < 1000; ++i) {
        Clock::Advance(1s);
        (void)Clock::UnixSeconds();
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(Clock::Now(), start + 4000s);
}

}  // namespace
