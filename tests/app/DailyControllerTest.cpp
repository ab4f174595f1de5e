#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "app/DailyController.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "framework/ExtraTime.h"
#include "tests/support/DeviceZone.h"
#include "tests/support/TempDir.h"

using game::DailyController;
using game::ExtraTime;
using namespace std::chrono;

namespace {

// 2026-12-30 00:00:00 in a zone two hours east of UTC, as the app clock's local seconds.
constexpr int64_t kLocalMidnight = 1'798'588'800;
constexpr int64_t kUtcOffset = 2 * 3600;

// The daily service on a kept data folder, in a zone east of UTC, with the app clock moved by
// hand: At(...) re-bases it on a local wall-clock time.
struct DailyTest : ::testing::Test {
  testing_support::ZoneGuard zone;
  testing_support::TempDir dir{"pd_daily"};
  steady_clock::time_point real{};
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<DailyController> daily;

  DailyTest() {
    testing_support::SetZone("UTC-2");
    ExtraTime::SetRealtimeSource([this] { return real; });
    Launch();
  }
  ~DailyTest() override {
    daily.reset();
    e.reset();
    ExtraTime::SetRealtimeSource(nullptr);
  }
  void Launch() {
    daily.reset();
    e.reset();
    engine::EngineOptions options;
    options.dataDir = dir.str();
    e = std::make_unique<engine::Engine>(options);
    daily = std::make_unique<DailyController>();
    daily->Awake();
    engine::Task<void> start = daily->Start();
    ASSERT_TRUE(start.IsCompleted()) << "the start step ends at once";
  }
  void At(int64_t local) { ExtraTime::SyncNetworkTime(true, local - kUtcOffset); }
};

TEST_F(DailyTest, AClaimWaitsForTheNextLocalMidnight) {
  At(kLocalMidnight + 10 * 3600);
  EXPECT_TRUE(daily->TodayCanCollect()) << "never claimed";
  EXPECT_EQ(daily->DailyNo(), 0);
  EXPECT_EQ(daily->LastDailyTime(), 0);

  At(kLocalMidnight + 86400 - 60);  // 23:59 local
  daily->CollectDaily(1, false);
  EXPECT_EQ(daily->LastDailyTime(), kLocalMidnight + 86400 - 60);
  EXPECT_FALSE(daily->TodayCanCollect());
  At(kLocalMidnight + 86400 - 1);
  EXPECT_FALSE(daily->TodayCanCollect()) << "still the same local day";
  At(kLocalMidnight + 86400);  // 00:00 local: 22:00 UTC the day before
  EXPECT_TRUE(daily->TodayCanCollect());

  daily->CollectDaily(2, true);
  real += seconds(3600);  // real time moves the app clock on
  EXPECT_FALSE(daily->TodayCanCollect()) << "two claims on one day";
  EXPECT_EQ(daily->DailyNo(), 2);

  Launch();
  At(kLocalMidnight + 86400 + 7200);
  EXPECT_EQ(daily->LastDailyTime(), kLocalMidnight + 86400) << "kept across launches";
  EXPECT_FALSE(daily->TodayCanCollect());
  At(kLocalMidnight + 2 * 86400);
  EXPECT_TRUE(daily->TodayCanCollect());
}

TEST_F(DailyTest, DaySevenSetsTheHeroFlagForGood) {
  At(kLocalMidnight);
  EXPECT_EQ(daily->HeroDaily(), 0);
  daily->CollectDaily(6, false);
  EXPECT_EQ(daily->HeroDaily(), 0);
  daily->CollectDaily(7, false);
  EXPECT_EQ(daily->HeroDaily(), 3);
  daily->CollectDaily(1, false);
  Launch();
  EXPECT_EQ(daily->HeroDaily(), 3);
  EXPECT_EQ(daily->DailyNo(), 1);
}

}  // namespace
