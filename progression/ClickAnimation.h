// The press animation of a button: an animator's "Click" and "Click2", or a small scale.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Animator;
class Button;
class FieldVisitor;
}  // namespace engine

namespace game {

/// Beside a button. With an animator on the object too, a press plays its state "Click" on
/// layer 1 and the release "Click2"; without one the object scales to 1.05 in 0.122 s on the
/// press and back to 1 on the release, in real time (a paused game still sees it). Without a
/// button it does nothing.
class ClickAnimation final : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
 public:
  static constexpr float kPressedScale = 1.05f;
  static constexpr float kSeconds = 0.122f;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;

 private:
  void ScaleTo(float scale);

  engine::Ref<engine::Animator> mAnimator;
  engine::Ref<engine::Button> mButton;
  bool _playAnimator = false;
  bool _playTween = false;
  engine::Tween tweener;
};

}  // namespace game
