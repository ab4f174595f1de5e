// The timeline shared by single tweens and sequences: delay, loops, callbacks and kill state.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

/// How far a clock may fall short of a boundary and still count as having reached it: fifty
/// frames of 0.02 s add up to a hair under one second in floating point.
constexpr double kTweenTimeEpsilon = 1e-5;

/// The state of one tween or sequence, shared between the TweenSystem (which advances root tweens
/// every frame) and the handles game code keeps. Everything is driven by Goto: a tween's value is a
/// function of its elapsed time alone, so a sequence can move a child to any time, forwards or
/// back, and a long frame lands exactly where many short ones would.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings; they stop changing once the tween has started or joined a sequence.
  float delay = 0;
  float duration = 0;  // one run; a sequence's grows as entries are added
  int loops = 1;       // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaledTime = false;
  Ref<Object> target;
  std::function<void()> onComplete, onUpdate, onKill;

  bool killed = false;
  bool paused = false;
  bool nested = false;     // owned and driven by a sequence
  bool started = false;    // the delay is over and the start value was read
  bool completed = false;  // the clock stands at the end
  double elapsed = 0;      // seconds on this tween's clock, delay included

  bool Locked() const { return started || nested || killed; }
  /// Delay plus every loop; infinite for endless loops.
  double FullDuration() const;
  bool TargetLost() const { return target.WasSet() && target.IsNull(); }

  /// Moves the clock to `total` seconds (clamped to [0, FullDuration]). With `fire`, the update
  /// and completion callbacks (and a sequence's callbacks) run on the way.
  void Goto(double total, bool fire);
  /// Root tweens only: moves the clock on by `dt` and kills the tween once it has completed.
  void Advance(double dt);
  /// Kills (optionally completing first): the kill callback runs, children of a sequence die too.
  void Kill(bool complete);
  /// Kills with no callback at all: the target is gone or the engine is shutting down.
  void KillSilently();

 protected:
  /// Reads the start value: called once, when the clock first passes the delay.
  virtual void CaptureStart() {}
  /// Shows the state at `local` seconds into run number `pass` (0-based).
  virtual void MoveTo(int pass, double local, bool fire) = 0;
  virtual void OnKilled(bool silently) { (void)silently; }
  /// An enclosing sequence has put this tween back at its start.
  virtual void OnRewind() {}
  /// Position on the one-run timeline: yoyo runs with an odd number go backwards.
  double PassPosition(int pass, double local) const {
    return loopType == LoopType::Yoyo && pass % 2 == 1 ? duration - local : local;
  }

 private:
  void Decompose(double t, int& pass, double& local, bool& done) const;
  int CurrentPass() const;
  bool moved_ = false;
};

}  // namespace engine
