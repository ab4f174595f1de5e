/*
 * Runs an app clock as a base stamp plus the real seconds since that base plus a debug offset, and
 * converts stamps and date-times into each other and into text. The clock state sits in one
 * object, which Initialised fills on first use from the device clock and the stored offset.
 * SyncTime fetches an answer, ApplyTimestampAnswer turns it into a stamp and SyncNetworkTime
 * re-bases both clocks on it. The conversions rest on ConvertDateTime and ConvertTimeStamp, and
 * the date-time overloads of the countdown texts reduce to the stamp ones. Nothing locks the
 * state, so it belongs to one thread.
 */
#include "framework/ExtraTime.h"

#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/save/Preferences.h"
#include "engine/save/SaveError.h"
#include "framework/FrameworkSettings.h"

namespace game {
namespace {

using namespace std::chrono;

// The two bases are stamps in seconds that belong to the moment basedAt; the three must be
// replaced together, or the elapsed time is added to the wrong base. testDValue is kept apart so
// that re-basing does not lose it.
struct ClockState {
  bool initialised = false;
  int64_t networkLocalTime = 0;
  int64_t networkUTCTime = 0;
  bool isSynced = false;
  int64_t testDValue = 0;
  steady_clock::time_point basedAt;
  ExtraTime::RealtimeSource realtime;
};

ClockState& S() {
  static ClockState s;
  return s;
}

// Elapsed time comes from a steady clock, so changing the device's date during a run does not move
// the app clock.
steady_clock::time_point RealNow() {
  ClockState& s = S();
  return s.realtime ? s.realtime() : steady_clock::now();
}

// The device's zone offset at the UTC moment `utcSeconds`.
int64_t ZoneOffsetAt(int64_t utcSeconds) {
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

ExtraTime::DateTime UtcToDevice(ExtraTime::DateTime utc) {
  // Rounding down, not toward zero, keeps moments before 1970 in the right second. The offset is
  // looked up for that very moment, so summer time is respected; a zone two hours ahead adds 7200.
  int64_t utcSeconds = floor<seconds>(utc.time_since_epoch()).count();
  return utc + seconds(ZoneOffsetAt(utcSeconds));
}

ExtraTime::DateTime DeviceUtcNow() {
  return ExtraTime::DateTime(
      duration_cast<ExtraTime::Ticks>(engine::Clock::Now().time_since_epoch()));
}

int64_t ReadTestDelta() {
  std::string text;
  try {
    text = engine::Preferences::Shared().GetString(ExtraTime::kTestDeltaKey);
  } catch (const engine::SaveError&) {
    return 0;  // no engine, so no preferences: nothing was advanced
  }
  int64_t value = 0;
  const char* end = text.data() + text.size();
  // The whole text has to be a number: "86400" gives 86400, while "86400x", an empty text or an
  // overflowing number gives 0.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

// Each reader of the clock comes through here, so the base is taken at the first use and not at
// launch. The UTC base stays 0 until SyncNetworkTime sets it.
ClockState& Initialised() {
  ClockState& s = S();
  if (s.initialised) return s;
  s.initialised = true;
  s.isSynced = false;
  s.networkUTCTime = 0;
  s.testDValue = 0;
  s.networkLocalTime = ExtraTime::ConvertTimeStamp(UtcToDevice(DeviceUtcNow()), true);
  s.basedAt = RealNow();
  s.testDValue = ReadTestDelta();
  return s;
}

int64_t SecondsSinceBase(const ClockState& s) {
  // Part seconds are cut off: 1.9 seconds after the base counts as 1.
  return duration_cast<seconds>(RealNow() - s.basedAt).count();
}

// Composite-format padding: at least `digits` digits, the sign in front of them.
std::string Pad(int64_t value, int digits) {
  // The sign is set aside so that zeros go between it and the digits: -5 with two digits becomes
  // "-05".
  std::string number = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(number.size()) < digits) number.insert(0, digits - number.size(), '0');
  return value < 0 ? "-" + number : number;
}
std::string P2(int64_t value) { return Pad(value, 2); }

struct Ymd {
  int64_t year, month, day, hour, minute, second;
};

Ymd Fields(ExtraTime::DateTime dt) {
  // Splits at midnight by rounding down, so the remainder is never negative, even before 1970.
  auto day = floor<days>(dt);
  year_month_day ymd{day};
  hh_mm_ss<seconds> time{floor<seconds>(dt - day)};
  return {int(ymd.year()),      unsigned(ymd.month()),  unsigned(ymd.day()),
          time.hours().count(), time.minutes().count(), time.seconds().count()};
}

}  // namespace

PD_RESET_WITH_ENGINE(ExtraTime) {
  // The replaced time source is carried over the reset; the rest, including the debug offset, is
  // forgotten and read again at the next use.
  ExtraTime::RealtimeSource keep = std::move(S().realtime);
  S() = ClockState{};
  S().realtime = std::move(keep);
}

// The fraction of a millisecond is dropped: 1.5 gives 1500, and 0.0019 gives 1.
int32_t ExtraTime::ToMilliseconds(float self) { return static_cast<int32_t>(self * TimeUnitF); }
float ExtraTime::ToSeconds(int32_t self) { return static_cast<float>(self) / TimeUnitF; }
// Days are counted from the epoch in whatever zone the stamps are in, so both must be of the same
// kind: 86399 and 86400 fall on different days.
bool ExtraTime::IsSameDay(int64_t lf, int64_t rt) { return lf / SEC_D == rt / SEC_D; }
int64_t ExtraTime::GetTotalDay(int64_t time) { return time / SEC_D; }

// Expects seconds. The 100-nanosecond ticks hold about 920 billion seconds either way, so a
// present-day millisecond stamp would overflow.
ExtraTime::DateTime ExtraTime::ConvertDateTime(int64_t timeStamp) {
  return Time_Offset + seconds(timeStamp);
}

int64_t ExtraTime::ConvertTimeStamp(DateTime dateTime, bool tenBits) {
  Ticks since = dateTime - Time_Offset;
  // Rounds instead of cutting: 1.5 seconds gives 2, and 2.5 also gives 2.
  return tenBits ? round<seconds>(since).count() : round<milliseconds>(since).count();
}

ExtraTime::DateTime ExtraTime::ToZeroDateTime(DateTime self, int32_t day) {
  // With `day` 1, 17:20 on 5 March becomes 00:00 on 6 March; negative values go back.
  return DateTime(floor<days>(self) + days(day));
}
ExtraTime::DateTime ExtraTime::ToZeroDateTime(int64_t self, int32_t day) {
  return ToZeroDateTime(ConvertDateTime(self), day);
}
int64_t ExtraTime::ToZeroStamp(DateTime self, int32_t day, bool tenBits) {
  return ConvertTimeStamp(ToZeroDateTime(self, day), tenBits);
}
// The input is in seconds either way; tenBits only picks the unit of the result. 90000 gives
// 86400, or 86400000 with tenBits false.
int64_t ExtraTime::ToZeroStamp(int64_t self, int32_t day, bool tenBits) {
  return ToZeroStamp(ConvertDateTime(self), day, tenBits);
}

std::string ExtraTime::FormatHMS(int64_t self, const std::string& split) {
  int64_t s = self % SEC_M;
  // The limit is inclusive, so the hour field appears only above one hour: with ":" 3600 gives
  // "60:00" and 3661 gives "01:01:01".
  if (self <= SEC_H) return P2(self / SEC_M) + split + P2(s);
  return P2(self / SEC_H) + split + P2(self % SEC_H / SEC_M) + split + P2(s);
}
// Treats the date-time as a duration since the epoch, so 1970-01-01 05:30:00 reads as five and a
// half hours.
std::string ExtraTime::FormatHMS(DateTime self, const std::string& split) {
  return FormatHMS(ConvertTimeStamp(self, true), split);
}

std::string ExtraTime::FormatDHM(int64_t self, const std::string& split) {
  // Up to and including one day the text has the FormatHMS form; beyond that the seconds are
  // dropped, so 90061 gives "01:01:01", meaning days, hours and minutes.
  if (self <= SEC_D) return FormatHMS(self, split);
  int64_t rest = self % SEC_D;
  return P2(self / SEC_D) + split + P2(rest / SEC_H) + split + P2(rest % SEC_H / SEC_M);
}
std::string ExtraTime::FormatDHM(DateTime self, const std::string& split) {
  return FormatDHM(ConvertTimeStamp(self, true), split);
}

// The separator is ignored, as the unit letters divide the fields. 59 gives "00m59s", 3661
// "01h01m01s" and 90061 "1d01h01m", with the day count unpadded.
std::string ExtraTime::FormatDHMChar(int64_t self, const std::string&) {
  if (self <= SEC_H) return P2(self / SEC_M) + "m" + P2(self % SEC_M) + "s";
  if (self <= SEC_D)
    return P2(self / SEC_H) + "h" + P2(self % SEC_H / SEC_M) + "m" + P2(self % SEC_M) + "s";
  int64_t rest = self % SEC_D;
  return std::to_string(self / SEC_D) + "d" + P2(rest / SEC_H) + "h" + P2(rest % SEC_H / SEC_M) +
         "m";
}

// Hours are always shown and nothing is padded: 3600 gives "0h60m" and 3660 gives "1h1m".
std::string ExtraTime::FormatHM_Unit(int64_t self) {
  if (self <= SEC_H) return "0h" + std::to_string(self / SEC_M) + "m";
  return std::to_string(self / SEC_H) + "h" + std::to_string(self % SEC_H / SEC_M) + "m";
}

std::string ExtraTime::FormatHMS_Unit(int64_t self) {
  std::string s = std::to_string(self % SEC_M) + "s";
  if (self <= SEC_H) return "0h" + std::to_string(self / SEC_M) + "m" + s;
  return std::to_string(self / SEC_H) + "h" + std::to_string(self % SEC_H / SEC_M) + "m" + s;
}

// Only the year is padded: 5 March 2024 with "-" gives "2024-3-5".
std::string ExtraTime::FormatYMD(DateTime self, const std::string& split) {
  Ymd f = Fields(self);
  return Pad(f.year, 4) + split + std::to_string(f.month) + split + std::to_string(f.day);
}
std::string ExtraTime::FormatYMD(int64_t self, const std::string& split) {
  return FormatYMD(UtcToDevice(ConvertDateTime(self)), split);
}
std::string ExtraTime::FormatMDY(DateTime self, const std::string& split) {
  Ymd f = Fields(self);
  return std::to_string(f.month) + split + std::to_string(f.day) + split + Pad(f.year, 4);
}
// Unlike the FormatYMD stamp form, this applies no zone shift and shows the stamp's own date.
std::string ExtraTime::FormatMDY(int64_t self, const std::string& split) {
  return FormatMDY(ConvertDateTime(self), split);
}
std::string ExtraTime::FormatYMD_HMS(DateTime self, const std::string& split1,
                                     const std::string& split2) {
  Ymd f = Fields(self);
  return FormatYMD(self, split1) + " " + P2(f.hour) + split2 + P2(f.minute) + split2 + P2(f.second);
}
std::string ExtraTime::FormatYMD_HMS(int64_t self, const std::string& split1,
                                     const std::string& split2) {
  return FormatYMD_HMS(UtcToDevice(ConvertDateTime(self)), split1, split2);
}

int64_t ExtraTime::GetLocalTimeStamp() {
  ClockState& s = Initialised();
  return s.networkLocalTime + SecondsSinceBase(s) + s.testDValue;
}
ExtraTime::DateTime ExtraTime::GetLocalDateTime() { return ConvertDateTime(GetLocalTimeStamp()); }

int64_t ExtraTime::GetUTCTimeStamp() {
  ClockState& s = Initialised();
  return s.networkUTCTime + SecondsSinceBase(s) + s.testDValue;
}
ExtraTime::DateTime ExtraTime::GetUTCDateTime() { return ConvertDateTime(GetUTCTimeStamp()); }

bool ExtraTime::IsSynced() { return Initialised().isSynced; }

void ExtraTime::SyncNetworkTime(bool isSynced, int64_t time) {
  // Initialises first, so the stored debug offset is loaded and a later first read can't overwrite
  // the new base.
  ClockState& s = Initialised();
  s.isSynced = isSynced;
  s.networkUTCTime = time;
  s.networkLocalTime = ConvertTimeStamp(UtcToDevice(ConvertDateTime(time)), true);
  s.basedAt = RealNow();
}

bool ExtraTime::ApplyTimestampAnswer(bool completed, const std::string& body) {
  // The device time is the fallback, kept unless the answer proves usable.
  int64_t stamp = ConvertTimeStamp(DeviceUtcNow(), true);
  bool synced = false;
  if (completed) {
    // With exceptions turned off, a malformed body yields a discarded value, which is not an
    // object and so fails the next check.
    nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_object() && answer.contains("timestamp") &&
        answer["timestamp"].is_number_integer()) {
      synced = true;
      // Milliseconds become whole seconds by cutting: 1700000000999 gives 1700000000.
      stamp = answer["timestamp"].get<int64_t>() / TimeUnit;
    }
  }
  SyncNetworkTime(synced, stamp);
  return synced;
}

engine::Task<void> ExtraTime::SyncTime(int32_t timeout) {
  engine::HttpRequest request;
  request.url = FrameworkSettings::Current().timestampBase + "/timestamp";
  request.timeoutMs = timeout * TimeUnit;
  engine::HttpResponse response = co_await engine::HttpClient::Send(std::move(request));
  if (!ApplyTimestampAnswer(response.ok(), response.body)) {
    // The reasons go from the outermost inward: no completed request, then a bad status, then an
    // unusable body.
    std::string why = !response.completed ? response.error
                      : !response.ok()    ? "status " + std::to_string(response.status)
                                          : "the answer holds no whole \"timestamp\"";
    engine::Log::Warn("ExtraTime::SyncTime: the time-stamp query failed (" + why +
                      "); the clock follows the device");
  }
}

ExtraTime::DateTime ExtraTime::ToDeviceTime(DateTime utc) { return UtcToDevice(utc); }

ExtraTime::DateTime ExtraTime::DeviceUtcDateTime() { return DeviceUtcNow(); }

void ExtraTime::NextDay() {
  ClockState& s = Initialised();
  // Advanced in memory before it is stored, so the day moves for this run even if the preferences
  // fail. Repeated calls add up: two give 172800 on top of the former offset.
  s.testDValue += SEC_D;
  try {
    engine::Preferences& prefs = engine::Preferences::Shared();
    prefs.SetString(kTestDeltaKey, std::to_string(s.testDValue));
    prefs.Save();
  } catch (const engine::SaveError& e) {
    engine::Log::Warn(std::string("ExtraTime::NextDay: the day offset is not kept: ") + e.what());
  }
}

// basedAt is not taken again, so set the source before the clock's first use or re-base
// afterwards; otherwise points of two sources are subtracted.
void ExtraTime::SetRealtimeSource(RealtimeSource source) { S().realtime = std::move(source); }

}  // namespace game
