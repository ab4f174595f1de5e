// The shared part of the transform animators: a fade-in and a fade-out tween of one property.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenStream.h"

namespace game {

/// FadeInAsObservable tweens the property from the fade-in "from" value to its "to" value over
/// `_fadeInTime` with `_fadeInEaseType`, FadeOutAsObservable likewise with the fade-out
/// settings; every value is written to the property as it passes, and the tween dies with the
/// object. Nothing starts until the stream is subscribed. `_onComplete` is a template setting
/// that nothing calls.
template <class T>
class TransformAnimator : public engine::Component {
 public:
  std::function<void()> _onComplete;
  float _fadeInTime = 1;
  engine::Ease _fadeInEaseType = engine::Ease::InCubic;
  float _fadeOutTime = 1;
  engine::Ease _fadeOutEaseType = engine::Ease::OutCubic;

  engine::TweenStream<T> FadeInAsObservable() {
    return Stream(FadeInFrom(), FadeInTo(), _fadeInTime, _fadeInEaseType);
  }
  engine::TweenStream<T> FadeOutAsObservable() {
    return Stream(FadeOutFrom(), FadeOutTo(), _fadeOutTime, _fadeOutEaseType);
  }

 protected:
  virtual T FadeInFrom() const = 0;
  virtual T FadeInTo() const = 0;
  virtual T FadeOutFrom() const = 0;
  virtual T FadeOutTo() const = 0;
  virtual void Write(const T& value) = 0;

  void DescribeTimes(engine::FieldVisitor& v) {
    Field(v, "_fadeInTime", _fadeInTime);
    Field(v, "_fadeInEaseType", _fadeInEaseType);
    Field(v, "_fadeOutTime", _fadeOutTime);
    Field(v, "_fadeOutEaseType", _fadeOutEaseType);
  }

 private:
  engine::TweenStream<T> Stream(T from, T to, float time, engine::Ease ease) {
    engine::TweenStream<T> s = engine::Play(from, to, time, ease, 0);
    s.Until(gameObject());
    s.Do([this](const T& value) { Write(value); });
    return s;
  }
};

}  // namespace game
