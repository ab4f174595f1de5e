/*
 * Animates panels, formats cash amounts and sets button titles. The cash texts go through
 * FormatFloat::Grouped, so their separators match those of the large-number texts.
 */
#include "framework/GameEx.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ITextDisplay.h"
#include "framework/FormatFloat.h"

namespace game {

engine::Task<void> GameEx::DoPanelContentScaleTween(engine::Transform* conent, bool isShow,
                                                    float /*delay*/, float duration) {
  if (!conent) co_return;
  engine::Tween tween;
  if (isShow) {
    conent->SetLocalScale({0.5f, 0.5f, 0.5f});
    tween = engine::TweenScale(conent, 1.0f, duration);
    tween.SetEase(engine::Ease::OutBack);
  } else {
    // Shrinks from whatever scale the content has now, so hiding halfway through a pop-in doesn't
    // jump.
    tween = engine::TweenScale(conent, 0.0f, duration);
    tween.SetEase(engine::Ease::Linear);
  }
  tween.SetUpdate(true);
  // Ends with the tween's completion, a Kill, or the loss of its transform (which kills the
  // tween without callbacks).
  while (tween.IsActive()) co_await engine::NextFrameAsync();
}

std::string GameEx::FormatNormalCash(float value) { return FormatFloat::Grouped(value, 0); }

std::string GameEx::FormatCash(float amount, bool sign, const std::string& defaultPrefix) {
  std::string text = FormatFloat::Grouped(amount, 2);
  // The prefix goes in front of the whole text, minus sign included: "$" and -5 give "$-5.00".
  return sign ? defaultPrefix + text : text;
}

void GameEx::SetTitle_TM(engine::Transform* btn, const std::string& title) {
  if (!btn) return;
  engine::Transform* child = btn->Find("title");
  engine::ITextDisplay* label = nullptr;
  // Takes the first component that can display text, whatever its class. When none can, the last
  // failed cast leaves label null, so a missing child and a child without a label end in the same
  // error.
  if (child)
    for (engine::Component* c : child->gameObject()->GetComponents<engine::Component>())
      if ((label = dynamic_cast<engine::ITextDisplay*>(c))) break;
  if (!label) {
    engine::Log::Error(btn->gameObject()->name() + " 不存在名为 title 的子物体");
    return;
  }
  label->SetDisplayedText(title);
}

}  // namespace game
