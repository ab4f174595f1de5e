// The tween kit's component base: a tween of one value of a target, set up in a template, that
// can swing back and forth.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Reactive.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

/// The settings every such tween reads; what it does with them is the derived component's.
/// The target is `Target` when set, else GetDefaultTarget(). Finish ends the current subscription
/// and calls OnFinish; Stop ends it and calls OnStop.
template <class TTarget, class TValue>
class PingPongTweenComponent : public Component {
 public:
  float Duration = 1;
  float DelayBefore = 0;
  Ease EaseType = Ease::Linear;
  TValue FromValue{};
  TValue ToValue{};
  bool AutoOriginValue = false;
  bool AutoTargetValue = false;
  bool PingPong = false;
  float PingPongDelay = 0;
  float PongDelay = 0;
  Ref<TTarget> Target;

  /// Called on finishing and on stopping.
  std::function<void()> OnFinish;
  std::function<void()> OnStop;

  virtual bool Playing() const { return subscribed_; }
  virtual void Ready() = 0;
  virtual void BeginPlay() = 0;
  virtual void Stop() {
    EndSubscription();
    if (OnStop) OnStop();
  }
  virtual TTarget* GetDefaultTarget() = 0;

  TTarget* target() {
    if (!Target) Target = GetDefaultTarget();
    return Target.Get();
  }

  void Describe(FieldVisitor& v) override {
    Component::Describe(v);
    Field(v, "Duration", Duration);
    Field(v, "DelayBefore", DelayBefore);
    Field(v, "EaseType", EaseType);
    Field(v, "FromValue", FromValue);
    Field(v, "ToValue", ToValue);
    Field(v, "AutoOriginValue", AutoOriginValue);
    Field(v, "AutoTargetValue", AutoTargetValue);
    Field(v, "PingPong", PingPong);
    Field(v, "PingPongDelay", PingPongDelay);
    Field(v, "PongDelay", PongDelay);
    Field(v, "Target", Target);
  }

 protected:
  void Finish() {
    EndSubscription();
    if (OnFinish) OnFinish();
  }
  void SetSubscription(Subscription s) {
    subscription_ = std::move(s);
    subscribed_ = true;
  }
  void EndSubscription() {
    // Moved out first: disposing may run while the tween that owns this call is finishing.
    Subscription old = std::move(subscription_);
    subscribed_ = false;
    old.Dispose();
  }
  void OnDestroy() override { EndSubscription(); }

 private:
  Subscription subscription_;
  bool subscribed_ = false;
};

}  // namespace engine
