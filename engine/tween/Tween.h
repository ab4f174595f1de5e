// Handles to running tweens: set them up by chaining, then pause, complete or kill them.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenCore;

/// What a tween does between loops: start again from the start value, or run back and forth.
enum class LoopType { Restart, Yoyo };

/// A tween handle is a cheap shared reference to a tween owned by the TweenSystem. Set-up calls
/// chain (`TweenMove(t, to, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)`) and must come
/// before the tween starts (the first frame after its creation); later set-up calls are ignored
/// with a warning. A tween kills itself when it completes; a killed tween stays killed and every
/// call on its handle does nothing. An empty (default) handle is never active.
///
/// A tween placed in a Sequence belongs to it: the sequence drives it, and its own Kill, Pause,
/// Play and Complete are refused (control the sequence instead).
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core);

  /// Default ease: OutQuad for single tweens, Linear for sequences (which ease their timeline).
  Tween& SetEase(Ease ease);
  /// Seconds to wait before starting; the start value is read when the wait ends.
  Tween& SetDelay(float seconds);
  /// Number of runs (1 by default; -1 loops without end). The delay is waited once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// True: advance on unscaled (real) time, so the tween runs while the time scale is 0.
  Tween& SetUpdate(bool unscaledTime);
  /// The object the tween belongs to (transform tweens take their transform). Tweens are killed
  /// by target (KillTweens), and a tween whose target is destroyed is killed silently, with no
  /// callbacks.
  Tween& SetTarget(Object* target);

  /// Called once when the tween reaches its end (after its last loop).
  Tween& OnComplete(std::function<void()> callback);
  /// Called after every step that changed the tween's value.
  Tween& OnUpdate(std::function<void()> callback);
  /// Called once when the tween is killed, by completion or by a Kill (not for a lost target).
  Tween& OnKill(std::function<void()> callback);

  /// Stops the tween where it is; with `complete`, first jumps it to its end (running its
  /// update and completion callbacks). An endless loop completes at the end of its current run.
  void Kill(bool complete = false);
  /// Jumps to the end, runs the completion callback and kills the tween.
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  /// Not yet killed (waiting in its delay, paused and running tweens are all active).
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// The target set for the tween, or null (also once the target is destroyed).
  Object* target() const;

  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  bool Configurable(const char* what) const;
  std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
