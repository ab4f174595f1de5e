// Keeps the chatter that system libraries print straight to standard error out of the program's
// output while one call runs.
#pragma once

namespace engine {

/// While alive, file descriptor 2 points at /dev/null; the destructor puts standard error back.
/// For calls into libraries that print their own diagnostics (a sound library listing every
/// device it failed to open, a display library complaining about its environment) when the
/// caller reports the outcome itself in one line. Lines written by other threads meanwhile are
/// lost too, so keep the scope to the one call. Does nothing when the descriptors can't be
/// juggled.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace engine
