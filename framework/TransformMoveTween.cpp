/*
 * Moves a transform by running one tween per leg. BeginPlay calls Ready to fix the end points and
 * starts the first Swing; when a leg completes, FinishStep either finishes or starts the opposite
 * Swing.
 */
#include "framework/TransformMoveTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenStream.h"

namespace game {

PD_REGISTER_COMPONENT(TransformMoveTween) {
  engine::TypeRegistry::Method<TransformMoveTween>("BeginPlay", &TransformMoveTween::BeginPlay);
  engine::TypeRegistry::Method<TransformMoveTween>("Stop", &TransformMoveTween::Stop);
}

engine::Transform* TransformMoveTween::GetDefaultTarget() { return transform(); }

void TransformMoveTween::Ready() {
  if (ready_flag) return;
  // Set before the target check, so a failed attempt is not repeated.
  ready_flag = true;
  engine::Transform* t = target();
  if (!t) {
    engine::Log::Error("TransformMoveTween on " + gameObject()->name() + ": no target to move");
    valid_tween = false;
    return;
  }
  if (AutoOriginValue) {
    // Ping-pong legs run between `FromValue` and `ToValue`, not from the recorded origin.
    PingPong = false;
    AutoTargetValue = false;
    origin_value = t->localPosition();
  } else {
    t->SetLocalPosition(FromValue);
    origin_value = FromValue;
  }
  target_value = AutoTargetValue ? t->localPosition() : ToValue;
  valid_tween = true;
}

void TransformMoveTween::Swing(engine::Vec3 from, engine::Vec3 to, float delay) {
  engine::Transform* t = target();
  if (!t) return;
  // The callback checks this reference before each write instead of holding a plain pointer.
  engine::Ref<engine::Transform> moved = t;
  auto stream = engine::Play(from, to, Duration, EaseType, delay);
  stream.Until(t->gameObject());
  SetSubscription(stream.Subscribe(
      [moved](const engine::Vec3& v) {
        if (engine::Transform* m = moved.Get()) m->SetLocalPosition(v);
      },
      [this] { FinishStep(); }));
}

void TransformMoveTween::BeginPlay() {
  if (Playing()) return;
  Ready();
  if (!valid_tween) return;
  // Equal end points finish at once, without a tween or delay, even with `PingPong`.
  if (*origin_value == *target_value) {
    Finish();
    return;
  }
  Swing(*origin_value, *target_value, DelayBefore);
}

void TransformMoveTween::FinishStep() {
  if (!PingPong) {
    Finish();
    return;
  }
  // The first leg sets this to true and so leads to the way back; the next one clears it.
  pingpong_switch = !pingpong_switch;
  EndSubscription();
  if (pingpong_switch)
    Swing(ToValue, FromValue, PongDelay > 0 ? PongDelay : 0);
  else
    Swing(FromValue, ToValue, PingPongDelay > 0 ? PingPongDelay : 0);
}

void TransformMoveTween::Stop() {
  PingPongTweenComponent::Stop();
  // Makes the next run's first completed leg lead to the way back again.
  pingpong_switch = false;
}

}  // namespace game
