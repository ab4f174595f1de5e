/*
 * Tests time formatting, conversions and the app clock, which adds real time since its last base
 * to that base. The plain tests call pure functions with fixed values, while the fixture pins the
 * device clock, the zone and the source of elapsed time, so seconds pass only when a test says so.
 * The base is taken anew after Launch(), so zone or stored-offset changes come before it. Network
 * answers are tested twice: as text handed to ApplyTimestampAnswer, and through real requests to a
 * server on loopback while engine frames run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/Preferences.h"
#include "engine/save/SaveFolder.h"
#include "framework/ExtraTime.h"
#include "framework/FrameworkSettings.h"
#include "tests/support/DeviceZone.h"
#include "tests/support/LoopbackHttpServer.h"

using game::ExtraTime;
using namespace std::chrono;

namespace {

constexpr int64_t kNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

// Builds a date from its fields with no zone conversion. A tick is a ten-millionth of a second, so
// 5'000'000 is half a second and 9'999'999 is the last tick before the next one.
ExtraTime::DateTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0,
                       int64_t ticks = 0) {
  return ExtraTime::DateTime(local_days{year{y} / month{mo} / day{d}}) + hours(h) + minutes(mi) +
         seconds(s) + ExtraTime::Ticks(ticks);
}

using testing_support::SetZone;
using testing_support::ZoneGuard;

// A fresh launch: a new engine on a kept data folder, the device clock pinned at kNow, and real
// time since start-up moved only by hand.
class ExtraTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("extratime_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Zone, device clock and elapsed time are pinned before the first launch, because the app
    // clock takes its base from them.
    SetZone("UTC");
    engine::Clock::SetNow(system_clock::time_point(seconds(kNow)));
    ExtraTime::SetRealtimeSource([this] { return real_; });
    Launch();
  }
  void TearDown() override {
    // The engine goes before its data folder is removed, and the time source is cleared because
    // its lambda holds this fixture.
    engine_.reset();
    ExtraTime::SetRealtimeSource(nullptr);
    engine::Clock::Reset();
    std::filesystem::remove_all(dir_);
  }
  void Launch() {
    // Destroys the old engine first; assigning the new one directly would have both alive at once
    // on the same folder.
    engine_.reset();
    engine::EngineOptions options;
    options.dataDir = dir_.string();
    engine_ = std::make_unique<engine::Engine>(options);
  }
  // Moves only the elapsed time. The device clock is moved separately with Clock::Advance, so
  // tests can tell which one a value follows.
  void Wait(steady_clock::duration d) { real_ += d; }

  ZoneGuard zone_;
  std::filesystem::path dir_;
  steady_clock::time_point real_{};
  std::unique_ptr<engine::Engine> engine_;
};

struct FormatCase {
  const char* name;
  std::function<std::string(int64_t)> format;
  int64_t seconds;
  const char* expected;
};

TEST(ExtraTimeFormatTest, DurationsPickTheirFieldsByLengthAndKeepNegativeFields) {
  // The hour field appears only above 3600 seconds, so 3600 is "60:00" and 3601 is "01:00:01".
  // Fields divide towards zero and each keeps its sign: -65 gives -1 minute and -5 seconds,
  // "-01:-05".
  auto hms = [](int64_t s) { return ExtraTime::FormatHMS(s, ":"); };
  // Up to and including 86400 seconds this reads like HMS. Above that the fields are days, hours
  // and minutes and the seconds are dropped, so 86401 is "01:00:00", one day exactly as far as the
  // text shows.
  auto dhm = [](int64_t s) { return ExtraTime::FormatDHM(s, ":"); };
  // The letters show which fields were picked. Past a day the seconds go and the day is not
  // padded: 12 days and 60 seconds give "12d00h01m".
  auto chr = [](int64_t s) { return ExtraTime::FormatDHMChar(s, ""); };
  // Unit texts have no padding and always show the hour, but share the limit at 3600: that value
  // is "0h60m", and 3660 is "1h1m".
  auto hmUnit = [](int64_t s) { return ExtraTime::FormatHM_Unit(s); };
  auto hmsUnit = [](int64_t s) { return ExtraTime::FormatHMS_Unit(s); };
  const std::vector<FormatCase> cases = {
      {"HMS", hms, 0, "00:00"},
      {"HMS", hms, 59, "00:59"},
      {"HMS", hms, 3600, "60:00"},
      {"HMS", hms, 3601, "01:00:01"},
      {"HMS", hms, 90000, "25:00:00"},
      {"HMS", hms, 360000, "100:00:00"},
      {"HMS", hms, -5, "00:-05"},
      {"HMS", hms, -65, "-01:-05"},
      {"DHM", dhm, 3600, "60:00"},
      {"DHM", dhm, 86400, "24:00:00"},
      {"DHM", dhm, 90061, "01:01:01"},
      {"DHM", dhm, 86401, "01:00:00"},
      {"DHM", dhm, -5, "00:-05"},
      {"DHMChar", chr, 61, "01m01s"},
      {"DHMChar", chr, 3661, "01h01m01s"},
      {"DHMChar", chr, 90061, "1d01h01m"},
      {"DHMChar", chr, 12 * 86400 + 60, "12d00h01m"},
      {"DHMChar", chr, -61, "-01m-01s"},
      {"HM_Unit", hmUnit, 59, "0h0m"},
      {"HM_Unit", hmUnit, 3600, "0h60m"},
      {"HM_Unit", hmUnit, 3660, "1h1m"},
      {"HM_Unit", hmUnit, 90060, "25h1m"},
      {"HMS_Unit", hmsUnit, 3600, "0h60m0s"},
      {"HMS_Unit", hmsUnit, 3661, "1h1m1s"},
      {"HMS_Unit", hmsUnit, -5, "0h0m-5s"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(c.format(c.seconds), c.expected) << c.name << "(" << c.seconds << ")";
}

TEST(ExtraTimeFormatTest, DateTimeDurationsCountSecondsSince1970) {
  // One hour and one second after the start of 1970 is 3601 seconds, just enough to bring in the
  // hour field.
  EXPECT_EQ(ExtraTime::FormatHMS(At(1970, 1, 1, 1, 0, 1), ":"), "01:00:01");
  EXPECT_EQ(ExtraTime::FormatDHM(At(1970, 1, 2, 1, 1, 1), "-"), "01-01-01");
}

TEST(ExtraTimeFormatTest, DatesPadTheYearOnlyAndUseTheGivenSeparators) {
  ExtraTime::DateTime t = At(987, 3, 4, 5, 6, 7);
  EXPECT_EQ(ExtraTime::FormatYMD(t, "/"), "0987/3/4");
  EXPECT_EQ(ExtraTime::FormatMDY(t, "."), "3.4.0987");
  EXPECT_EQ(ExtraTime::FormatYMD_HMS(t, "-", ":"), "0987-3-4 05:06:07");
  // One tick before the new year: the fraction is cut off, as rounding would show the first second
  // of 2025.
  EXPECT_EQ(ExtraTime::FormatYMD_HMS(At(2024, 12, 31, 23, 59, 59, 9'999'999), "-", ":"),
            "2024-12-31 23:59:59");
}

TEST(ExtraTimeFormatTest, StampDatesShowTheDeviceZoneExceptMonthFirst) {
  ZoneGuard zone;
  // In a POSIX zone text the sign is reversed, so "UTC-2" lies two hours east of UTC. 22:13:20
  // becomes 00:13:20 on the next day, while FormatMDY stays on the UTC date.
  SetZone("UTC-2");
  EXPECT_EQ(ExtraTime::FormatYMD(kNow, "-"), "2023-11-15");
  EXPECT_EQ(ExtraTime::FormatYMD_HMS(kNow, "-", ":"), "2023-11-15 00:13:20");
  EXPECT_EQ(ExtraTime::FormatMDY(kNow, "/"), "11/14/2023");
  SetZone("UTC");
  EXPECT_EQ(ExtraTime::FormatYMD_HMS(kNow, "-", ":"), "2023-11-14 22:13:20");
}

TEST(ExtraTimeConversionTest, DaysSplitAtMultiplesOf86400) {
  EXPECT_TRUE(ExtraTime::IsSameDay(0, 86399));
  EXPECT_FALSE(ExtraTime::IsSameDay(86399, 86400));
  // 1'700'000'000 / 86400 is about 19675.9, and the started day is not counted.
  EXPECT_EQ(ExtraTime::GetTotalDay(kNow), 19675);
  // The fraction is cut towards zero: 1234.5 gives 1234, and -1.9 gives -1, not -2.
  EXPECT_EQ(ExtraTime::ToMilliseconds(1.2345f), 1234);
  EXPECT_EQ(ExtraTime::ToMilliseconds(-0.0019f), -1);
  EXPECT_FLOAT_EQ(ExtraTime::ToSeconds(1500), 1.5f);
}

TEST(ExtraTimeConversionTest, StampsRoundHalvesToEven) {
  // Half a second goes to the even 0 and one and a half to the even 2. With false the stamp is in
  // milliseconds and the same rule applies one level down: 5'000 ticks are 0.5 ms and give 0,
  // 15'000 are 1.5 ms and give 2.
  EXPECT_EQ(ExtraTime::ConvertTimeStamp(At(1970, 1, 1, 0, 0, 0, 5'000'000), true), 0);
  EXPECT_EQ(ExtraTime::ConvertTimeStamp(At(1970, 1, 1, 0, 0, 1, 5'000'000), true), 2);
  EXPECT_EQ(ExtraTime::ConvertTimeStamp(At(1970, 1, 1, 0, 0, 1, 5'000'000), false), 1500);
  EXPECT_EQ(ExtraTime::ConvertTimeStamp(At(1970, 1, 1, 0, 0, 0, 5'000), false), 0);
  EXPECT_EQ(ExtraTime::ConvertTimeStamp(At(1970, 1, 1, 0, 0, 0, 15'000), false), 2);
  EXPECT_EQ(ExtraTime::ConvertTimeStamp(ExtraTime::ConvertDateTime(kNow)), kNow);
  EXPECT_EQ(ExtraTime::ConvertTimeStamp(ExtraTime::ConvertDateTime(-1)), -1);
}

TEST(ExtraTimeConversionTest, DayStartsAreLocalMidnightMovedByWholeDays) {
  EXPECT_EQ(ExtraTime::ToZeroStamp(At(1970, 1, 2), 0, true), 86400);
  EXPECT_EQ(ExtraTime::ToZeroStamp(At(1970, 1, 2, 23, 59, 59, 9'999'999), 0, true), 86400);
  EXPECT_EQ(ExtraTime::ToZeroStamp(At(1970, 1, 2, 12), 0, false), 86'400'000);
  EXPECT_EQ(ExtraTime::ToZeroStamp(At(1970, 1, 2, 12), 1, true), 2 * 86400);
  // Two days before January 2 is December 31, 1969, whose midnight is one day before zero.
  EXPECT_EQ(ExtraTime::ToZeroStamp(At(1970, 1, 2, 12), -2, true), -86400);
  // Before 1970 the day still starts at its own midnight, not the one after it.
  EXPECT_EQ(ExtraTime::ToZeroStamp(int64_t{-1}, 0, true), -86400);
  // The stamp lies in day 19675, so one day on starts at 19676 * 86400.
  EXPECT_EQ(ExtraTime::ToZeroStamp(kNow, 1, true), 19676 * 86400);
  EXPECT_EQ(ExtraTime::ToZeroDateTime(kNow, 0), At(2023, 11, 14));
  // The move is made on the calendar, over the end of February in a leap year.
  EXPECT_EQ(ExtraTime::ToZeroDateTime(At(2024, 3, 1, 8), -1), At(2024, 2, 29));
}

TEST_F(ExtraTimeTest, TheClockStartsOnTheDeviceAndRunsOnWholeRealSeconds) {
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow);
  // Before any re-basing the UTC clock holds only the time since start-up.
  EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), 0);
  EXPECT_FALSE(ExtraTime::IsSynced());
  // Only whole seconds are added, so 5.9 seconds count as 5.
  Wait(milliseconds(5900));
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow + 5);
  EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), 5);
  EXPECT_EQ(ExtraTime::GetLocalDateTime(), ExtraTime::ConvertDateTime(kNow + 5));
  // The device clock moving does not move the app clock.
  engine::Clock::Advance(hours(3));
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow + 5);
}

TEST_F(ExtraTimeTest, TheLocalBaseTakesTheDeviceZone) {
  SetZone("UTC-2");
  // The zone is read when the base is taken, so the change needs a fresh launch to show.
  Launch();
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow + 7200);
  // The stamp passed in is UTC: the UTC clock takes it as it is, and the local clock adds the 7200
  // seconds of the zone.
  ExtraTime::SyncNetworkTime(true, kNow + 60);
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow + 60 + 7200);
  EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), kNow + 60);
}

TEST_F(ExtraTimeTest, AfterReBasingOnlyTheTimeSinceTheReBaseIsAdded) {
  ExtraTime::GetLocalTimeStamp();  // the class starts here
  // These 100 seconds belong to the old base. If they were still added after the re-base, the
  // clock would read kNow + 1100.
  Wait(seconds(100));
  ExtraTime::SyncNetworkTime(true, kNow + 1000);
  EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), kNow + 1000);
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow + 1000);
  EXPECT_TRUE(ExtraTime::IsSynced());
  Wait(milliseconds(3500));
  EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), kNow + 1003);
  EXPECT_EQ(ExtraTime::GetUTCDateTime(), ExtraTime::ConvertDateTime(kNow + 1003));
  Wait(seconds(50));
  // The flag only says whether the stamp came from the network. With false the clock is still
  // re-based, dropping the 53.5 seconds since the last base, and merely counts as not synced.
  ExtraTime::SyncNetworkTime(false, kNow);
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow);
  EXPECT_FALSE(ExtraTime::IsSynced());
}

TEST_F(ExtraTimeTest, OnlyAnIntegerTimestampInAnObjectSyncs) {
  struct Case {
    bool completed;
    const char* body;
    std::optional<int64_t> synced;  // the UTC stamp, or none for the device clock
  };
  // Milliseconds become seconds by cutting towards zero: 1700000123999 gives 1700000123 and -1999
  // gives -1. The third case has a good body but an uncompleted request, so the body must not be
  // used.
  const std::vector<Case> cases = {
      {true, R"({"timestamp": 1700000123999})", 1'700'000'123},
      {true, R"({"other": 1, "timestamp": -1999})", -1},
      {false, R"({"timestamp": 1700000123999})", std::nullopt},
      {true, R"({"timestamp": "1700000123999"})", std::nullopt},
      {true, R"({"timestamp": 1700000123999.5})", std::nullopt},
      {true, R"({"time": 1700000123999})", std::nullopt},
      {true, R"([1700000123999])", std::nullopt},
      {true, R"({"timestamp": )", std::nullopt},
      {true, "", std::nullopt},
  };
  for (const Case& c : cases) {
    // The two clocks move by different amounts, so an app clock that merely ran on would not match
    // the device clock after a refused answer.
    Wait(seconds(7));
    engine::Clock::Advance(seconds(1));
    int64_t device = engine::Clock::UnixSeconds();
    EXPECT_EQ(ExtraTime::ApplyTimestampAnswer(c.completed, c.body), c.synced.has_value()) << c.body;
    EXPECT_EQ(ExtraTime::IsSynced(), c.synced.has_value()) << c.body;
    EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), c.synced.value_or(device)) << c.body;
  }
}

// The time-stamp endpoint on loopback: each prefix of the address answers its own way.
struct TimestampServer : testing_support::LoopbackHttpServer {
  TimestampServer() {
    // The handlers run after the constructor has returned, so they hold their own copies of the
    // status and the body.
    auto answer = [](int status, std::string body) {
      return [status, body](const httplib::Request&, httplib::Response& r) {
        r.status = status;
        r.set_content(body, "application/json");
      };
    };
    routes.Get("/good/timestamp", answer(200, "{\"timestamp\":1704067200999}"));
    // The body is the same as the good one, which leaves the status 500 as the only reason to
    // refuse it.
    routes.Get("/broken/timestamp", answer(500, "{\"timestamp\":1704067200999}"));
    routes.Get("/text/timestamp", answer(200, "{\"timestamp\":\"1704067200999\"}"));
    routes.Get("/number/timestamp", answer(200, "1704067200999"));
    routes.Get("/slow/timestamp", [this](const httplib::Request&, httplib::Response& r) {
      // The answer is a good one but comes after 2.5 seconds, longer than SyncTime(1) is expected
      // to wait.
      Linger(2500);
      r.set_content("{\"timestamp\":1704067200999}", "application/json");
    });
    Start();
  }
  // Gives the address up to the prefix; the query itself adds "/timestamp".
  std::string Base(const std::string& prefix) const { return Url("/" + prefix); }
};

// A port with nothing listening on it.
int ClosedPort() {
  httplib::Server probe;
  return probe.bind_to_any_port("127.0.0.1");  // unbound again when it goes
}

TEST_F(ExtraTimeTest, TheTimeStampQueryReBasesOnAGoodAnswerAndFallsBackOnAnythingElse) {
  TimestampServer server;
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort());
  struct Case {
    std::string base;
    bool synced;
  };
  const Case cases[] = {
      {server.Base("good"), true},    {server.Base("slow"), false}, {refused, false},
      {server.Base("broken"), false}, {server.Base("text"), false}, {server.Base("number"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    Launch();
    // Starts from a synced clock with a stamp no case expects, so a failed query has to clear the
    // flag and move the clock back to the device's time to pass.
    ExtraTime::SyncNetworkTime(true, 5);
    game::FrameworkSettings::Current().timestampBase = c.base;
    engine::Log::SetQuiet(true);
    engine::Log::StartCapture();
    engine::Task<void> query = ExtraTime::SyncTime(1);
    int frames = 0;
    // The task advances with engine frames, so they must be stepped while waiting. With a 2 ms
    // sleep each, 2000 frames last at least 4 seconds, more than the slow route needs, and the
    // limit keeps a stuck query from hanging the test.
    for (; frames < 2000 && !query.IsCompleted(); ++frames) {
      engine_->Step(1);
      std::this_thread::sleep_for(milliseconds(2));
    }
    std::vector<std::string> lines = engine::Log::StopCapture();
    engine::Log::SetQuiet(false);
    ASSERT_TRUE(query.IsCompleted());
    EXPECT_GT(frames, 0) << "the query answers in a later frame, never inside the call";
    EXPECT_EQ(ExtraTime::IsSynced(), c.synced);
    if (c.synced) {
      EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), 1704067200) << "milliseconds, the rest dropped";
      EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
      EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), kNow) << "the device's UTC clock";
      ASSERT_EQ(lines.size(), 1u) << "logged once";
      EXPECT_NE(lines[0].find("the time-stamp query failed"), std::string::npos) << lines[0];
    }
    if (c.base == server.Base("slow")) {
      // A query that blocked inside a frame would use up the wait in a few frames; here many must
      // pass.
      EXPECT_GT(frames, 20) << "frames go on while it waits";
    }
  }
}

TEST_F(ExtraTimeTest, NextDayMovesTheClockAndOutlivesARestart) {
  ExtraTime::NextDay();
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow + 86400);
  // The UTC clock has no base yet and stood at 0, so the day's offset is all it shows.
  EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), 86400);
  Launch();
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow + 86400);
  // The second day adds to the stored offset, giving 2 * 86400 = 172800, the text found in the
  // file below.
  ExtraTime::NextDay();
  Launch();
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow + 2 * 86400);
  // Read from the file, not the store in memory.
  EXPECT_EQ(engine::Preferences(engine::SaveFolder::Default()).GetString(ExtraTime::kTestDeltaKey),
            "172800");
}

TEST_F(ExtraTimeTest, AnUnreadableDayOffsetCountsAsNone) {
  // The whole text must be a number: letters after digits and a leading space are refused, and so
  // is a value too large for 64 bits. None of them may stop the clock from starting.
  for (const char* text : {"", "12x", "abc", "99999999999999999999", " 5"}) {
    engine::Preferences::Shared().SetString(ExtraTime::kTestDeltaKey, text);
    Launch();
    EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow) << '"' << text << '"';
  }
  // A minus sign is allowed, so a stored offset can also move the clock back a day.
  engine::Preferences::Shared().SetString(ExtraTime::kTestDeltaKey, "-86400");
  Launch();
  EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), kNow - 86400);
}

}  // namespace
