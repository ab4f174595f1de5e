// The app's own clock and the conversions and countdown texts that windows and services share.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Task.h"

namespace game {

/// Static helper for time in the publisher layer: stamps to date-times and back, the start of a
/// day, the countdown and date texts windows show, and the app clock that daily sign-in, quests
/// and shop countdowns read instead of the device clock. The clock is based on the device clock
/// on first use, runs on real time (not game time) since it was last based, can be re-based on a
/// time-stamp answer, and carries a debug day offset kept in the preference "test_time_delta".
/// Every Engine's creation and destruction forgets the base, so the next use stands for a new
/// launch. Main thread only.
class ExtraTime {
 public:
  /// Calendar date and time of day in 100-nanosecond ticks, carrying no time zone.
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  using DateTime = std::chrono::local_time<Ticks>;
  /// Where the real time since start-up is read; tests replace it to move time by hand.
  using RealtimeSource = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr int64_t SEC_D = 86400;
  static constexpr int64_t SEC_H = 3600;
  static constexpr int64_t SEC_M = 60;
  static constexpr int32_t TimeUnit = 1000;
  static constexpr float TimeUnitF = 1000.0f;
  static constexpr const char* kTestDeltaKey = "test_time_delta";
  /// The epoch of every stamp, 1970-01-01 00:00:00.
  static constexpr DateTime Time_Offset{};

  ExtraTime() = delete;

  static int32_t ToMilliseconds(float self);
  static float ToSeconds(int32_t self);
  static bool IsSameDay(int64_t lf, int64_t rt);
  static int64_t GetTotalDay(int64_t time);
  static DateTime ConvertDateTime(int64_t timeStamp);
  /// Seconds (tenBits) or milliseconds since the epoch, rounded to the nearest, ties to even.
  static int64_t ConvertTimeStamp(DateTime dateTime, bool tenBits = true);
  /// The stamp of midnight of `self`'s day moved by `day` days.
  static int64_t ToZeroStamp(DateTime self, int32_t day = 0, bool tenBits = true);
  static int64_t ToZeroStamp(int64_t self, int32_t day = 0, bool tenBits = true);
  static DateTime ToZeroDateTime(DateTime self, int32_t day = 0);
  static DateTime ToZeroDateTime(int64_t self, int32_t day = 0);

  /// Durations in seconds. Negative values are not clamped: the fields come out negative.
  static std::string FormatHMS(int64_t self, const std::string& split);
  static std::string FormatHMS(DateTime self, const std::string& split);
  static std::string FormatDHM(int64_t self, const std::string& split);
  static std::string FormatDHM(DateTime self, const std::string& split);
  static std::string FormatDHMChar(int64_t self, const std::string& split = "");
  static std::string FormatHM_Unit(int64_t self);
  static std::string FormatHMS_Unit(int64_t self);

  /// Dates; the stamp forms marked "device" take the stamp as UTC and show it in the device zone.
  static std::string FormatYMD(DateTime self, const std::string& split);
  static std::string FormatYMD(int64_t self, const std::string& split);  // device
  static std::string FormatMDY(DateTime self, const std::string& split);
  static std::string FormatMDY(int64_t self, const std::string& split);
  static std::string FormatYMD_HMS(DateTime self, const std::string& split1,
                                   const std::string& split2);
  static std::string FormatYMD_HMS(int64_t self, const std::string& split1,
                                   const std::string& split2);  // device

  /// The app clock in local wall-clock seconds: the base plus the whole real seconds since the
  /// base was taken, plus the debug offset.
  static int64_t GetLocalTimeStamp();
  static DateTime GetLocalDateTime();
  /// The same on the UTC base, which is 0 until the first re-basing.
  static int64_t GetUTCTimeStamp();
  static DateTime GetUTCDateTime();
  /// Whether the last re-basing came from the time-stamp answer.
  static bool IsSynced();
  /// Re-bases both clocks on `time` (UTC seconds since 1970); the local base is that moment in
  /// the device zone. Real time from now on counts from here.
  static void SyncNetworkTime(bool isSynced, int64_t time);
  /// Queries the time-stamp endpoint (FrameworkSettings::timestampBase + "/timestamp") with a
  /// time-out of `timeout` seconds, off the main thread, and re-bases the clock on the answer.
  /// Never fails to its caller: a failed query logs one warning and re-bases on the device UTC
  /// clock with IsSynced false.
  static engine::Task<void> SyncTime(int32_t timeout);
  /// What SyncTime does with the endpoint's answer: a completed request whose body is a JSON
  /// object with an integer "timestamp" (UTC milliseconds) re-bases on it and returns true;
  /// anything else re-bases on the device UTC clock and returns false.
  static bool ApplyTimestampAnswer(bool completed, const std::string& body);
  /// A UTC date-time in the device's time zone.
  static DateTime ToDeviceTime(DateTime utc);
  /// The device clock now, in UTC.
  static DateTime DeviceUtcDateTime();
  /// Debug aid: one day later, kept across launches in the preference "test_time_delta".
  static void NextDay();

  /// Null goes back to the steady clock.
  static void SetRealtimeSource(RealtimeSource source);
};

}  // namespace game
