/*
 * Settles once, at creation, which of two press animations the button gets; the pointer handlers
 * then just read the two flags. At most one flag is true, and without a button both stay false, so
 * presses and releases pass without effect.
 */
#include "progression/ClickAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace game {

PD_REGISTER_COMPONENT(ClickAnimation) {}

namespace {
constexpr int kClickLayer = 1;
}  // namespace

void ClickAnimation::OnCreate() {
  mAnimator = gameObject()->GetComponent<engine::Animator>();
  mButton = gameObject()->GetComponent<engine::Button>();
  _playAnimator = mAnimator && mButton;
  _playTween = !mAnimator && mButton;
}

void ClickAnimation::ScaleTo(float scale) {
  // Ends the tween of the previous press or release first, so that a quick tap doesn't leave two
  // tweens writing the same scale.
  tweener.Kill(true);
  tweener = engine::TweenScale(transform(), scale, kSeconds).SetUpdate(true);
}

void ClickAnimation::OnPointerDown(engine::PointerEventData&) {
  if (_playAnimator)
    mAnimator->Play("Click", kClickLayer, 0);
  else if (_playTween)
    ScaleTo(kPressedScale);
}

void ClickAnimation::OnPointerUp(engine::PointerEventData&) {
  if (_playAnimator)
    mAnimator->Play("Click2", kClickLayer, 0);
  else if (_playTween)
    ScaleTo(1);
}

void ClickAnimation::Describe(engine::FieldVisitor& v) { Component::Describe(v); }

}  // namespace game
