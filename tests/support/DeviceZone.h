// Tests that depend on the device's time zone set it for themselves and give it back.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testing_support {

/// Sets the device zone (POSIX TZ text: "UTC-2" is two hours east of UTC).
inline void SetZone(const char* tz) {
  setenv("TZ", tz, 1);
  tzset();
}

/// Gives the process its own zone back, so that no other test sees the ones set here.
class ZoneGuard {
 public:
  ZoneGuard() {
    const char* tz = std::getenv("TZ");
    if (tz) saved_ = tz;
  }
  ~ZoneGuard() {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ZoneGuard(const ZoneGuard&) = delete;
  ZoneGuard& operator=(const ZoneGuard&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace testing_support
