// Wall-clock time (dates, daily rewards, save stamps) that tests can set and move.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// The one place game code reads the calendar time from. It follows the system clock until a test
/// pins it with SetNow; a pinned clock stands still until Advance, SetNow or Reset. Frame time is
/// not this clock's business (see Time). Safe to call from any thread.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  /// Whole seconds since 1970-01-01 00:00 UTC, rounded down (also before 1970).
  static int64_t UnixSeconds();

  /// Pins the clock at `t`.
  static void SetNow(TimePoint t);
  /// Moves the clock by `d` (which may be negative); a clock that follows the system is pinned
  /// at the system time plus `d`.
  static void Advance(std::chrono::system_clock::duration d);
  /// Follows the system clock again.
  static void Reset();
};

}  // namespace engine
