#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {

double TweenCore::FullDuration() const {
  if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
  return double(delay) + double(duration) * std::max(loops, 1);
}

void TweenCore::Decompose(double t, int& pass, double& local, bool& done) const {
  // A tween of no length lands on its end at once, even when asked to loop without end.
  if (duration <= 0) {
    pass = std::max(loops, 1) - 1;
    local = 0;
    done = true;
    return;
  }
  if (loops >= 0 && t >= double(duration) * std::max(loops, 1) - kTweenTimeEpsilon) {
    pass = std::max(loops, 1) - 1;
    local = duration;
    done = true;
    return;
  }
  double p = std::floor((t + kTweenTimeEpsilon) / duration);
  pass = p >= double(INT_MAX) ? INT_MAX - 1 : int(p);
  local = std::max(0.0, t - double(pass) * duration);
  done = false;
}

int TweenCore::CurrentPass() const {
  int pass = 0;
  double local = 0;
  bool done = false;
  Decompose(std::max(0.0, elapsed - delay), pass, local, done);
  return pass;
}

void TweenCore::Goto(double total, bool fire) {
  if (killed) return;
  total = std::clamp(total, 0.0, FullDuration());
  if (moved_ && total == elapsed) return;
  moved_ = true;
  const double before = elapsed;
  elapsed = total;
  double t = total - delay;
  if (started && (t < -kTweenTimeEpsilon || (total <= 0 && before > 0))) {
    // Only a sequence brings a started tween back to its start (running backwards, or starting
    // a run again): show the start silently and be ready to run as if new.
    MoveTo(0, 0, false);
    OnRewind();
    completed = false;
    return;
  }
  if (t < -kTweenTimeEpsilon) return;  // still waiting out the delay
  if (!started) {
    started = true;
    CaptureStart();
  }
  int pass = 0;
  double local = 0;
  bool done = false;
  Decompose(std::max(t, 0.0), pass, local, done);
  MoveTo(pass, local, fire);
  if (killed) return;
  if (fire && onUpdate) {
    auto f = onUpdate;  // the callback may replace or drop itself
    f();
    if (killed) return;
  }
  if (done && !completed) {
    completed = true;
    if (fire && onComplete) {
      auto f = onComplete;
      f();
    }
  } else if (!done) {
    completed = false;
  }
}

void TweenCore::Advance(double dt) {
  Goto(elapsed + dt, true);
  if (!killed && completed) Kill(false);
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (complete && !completed) {
    if (loops < 0) loops = CurrentPass() + 1;  // an endless loop ends with its current run
    Goto(FullDuration(), true);
    if (killed) return;  // a callback killed it already
  }
  killed = true;
  OnKilled(false);
  if (onKill) {
    auto f = onKill;
    f();
  }
}

void TweenCore::KillSilently() {
  if (killed) return;
  killed = true;
  OnKilled(true);
}

}  // namespace engine
