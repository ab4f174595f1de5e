/*
 * Serves calendar time from one process-wide state: Now returns the stored point while pinned is
 * set and reads the system clock otherwise. Every access to that state holds its mutex.
 */
#include "engine/core/Clock.h"

#include <mutex>

namespace engine {
namespace {
struct ClockState {
  std::mutex mutex;
  bool pinned = false;
  Clock::TimePoint now;
};
ClockState& S() {
  static ClockState s;
  return s;
}
}  // namespace

Clock::TimePoint Clock::Now() {
  ClockState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.pinned ? s.now : std::chrono::system_clock::now();
}

int64_t Clock::UnixSeconds() {
  // floor rather than a truncating cast: half a second before 1970 gives -1, not 0.
  return std::chrono::floor<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void Clock::SetNow(TimePoint t) {
  ClockState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.pinned = true;
  s.now = t;
}

void Clock::Advance(std::chrono::system_clock::duration d) {
  ClockState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Only an unpinned clock starts from system time, so repeated advances add up.
  if (!s.pinned) s.now = std::chrono::system_clock::now();
  s.pinned = true;
  s.now += d;
}

void Clock::Reset() {
  ClockState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.pinned = false;
}

}  // namespace engine
