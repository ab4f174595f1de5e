// Tweens as lazy streams of values: nothing moves until someone subscribes.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Reactive.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Object;

/// A recipe for one tween from `from` to `to`. Each Subscribe starts its own tween on the next
/// frame (after `delay` seconds) from `from`, calls `onNext` with the value of every step, `to`
/// last, then `onCompleted` once. Disposing of the subscription kills the tween with no
/// further calls; so does the death of the object given to Until.
template <class T>
class TweenStream {
 public:
  TweenStream(T from, T to, float duration, Ease ease, float delay)
      : from_(from), to_(to), duration_(duration), ease_(ease), delay_(delay) {}

  /// The tween dies with `owner` (its values stop, and `onCompleted` is not called).
  TweenStream& Until(Object* owner) {
    owner_ = owner;
    return *this;
  }

  /// `effect` runs with every value before the subscriber hears it (writing it somewhere).
  TweenStream& Do(std::function<void(const T&)> effect) {
    effect_ = std::move(effect);
    return *this;
  }

  Subscription Subscribe(std::function<void(const T&)> onNext,
                         std::function<void()> onCompleted = {}) const {
    auto value = std::make_shared<T>(from_);
    Tween tween = TweenTo([value] { return *value; },
                          [value, onNext, effect = effect_](T v) {
                            *value = v;
                            if (effect) effect(v);
                            if (onNext) onNext(v);
                          },
                          to_, duration_);
    tween.SetEase(ease_).SetDelay(delay_);
    if (owner_) tween.SetTarget(owner_);
    tween.OnComplete([onCompleted] {
      if (onCompleted) onCompleted();
    });
    return Subscription([tween]() mutable { tween.Kill(); });
  }

 private:
  T from_, to_;
  float duration_;
  Ease ease_;
  float delay_;
  Object* owner_ = nullptr;
  std::function<void(const T&)> effect_;
};

/// The tween kit's value tween.
template <class T>
TweenStream<T> Play(T from, T to, float duration, Ease ease = Ease::Linear, float delay = 0) {
  return TweenStream<T>(from, to, duration, ease, delay);
}

}  // namespace engine
