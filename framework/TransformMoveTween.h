// Moves a transform's local position from one place to another, once or back and forth.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/tween/PingPongTweenComponent.h"

namespace engine {
class Transform;
}

namespace game {

/// Ready (once) fixes the origin and the target: with `AutoOriginValue` the origin is where the
/// target transform is (and ping-pong and the automatic target are off), else the transform is
/// put at `FromValue`; the target is where the transform is with `AutoTargetValue`, else
/// `ToValue`. BeginPlay moves from origin to target over `Duration` after `DelayBefore`; with
/// `PingPong` it then swings between `ToValue` and `FromValue` until stopped, waiting `PongDelay`
/// before each way back and `PingPongDelay` before each way out. Without a target transform it
/// logs an error and never plays.
class TransformMoveTween final
    : public engine::PingPongTweenComponent<engine::Transform, engine::Vec3> {
 public:
  void Ready() override;
  void BeginPlay() override;
  void Stop() override;
  engine::Transform* GetDefaultTarget() override;

  std::optional<engine::Vec3> origin() const { return origin_value; }
  std::optional<engine::Vec3> targetValue() const { return target_value; }
  bool valid() const { return valid_tween; }

 private:
  void Swing(engine::Vec3 from, engine::Vec3 to, float delay);
  void FinishStep();

  std::optional<engine::Vec3> origin_value;
  std::optional<engine::Vec3> target_value;
  bool ready_flag = false;
  bool valid_tween = true;
  bool pingpong_switch = false;
};

}  // namespace game
