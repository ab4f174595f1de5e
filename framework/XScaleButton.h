// A button that shrinks or grows a little while pressed, wrapping the engine button on its object.
#pragma once

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "framework/XWrapButton.h"

namespace game {

/// On press the object's uniform scale tweens to `ScaleDown` over `DurationDown`, on release back
/// to `ScaleUp` over `DurationUp`, on unscaled time (a paused game still answers) with the tween
/// kit's default ease; a running scale tween jumps to its end first. A click of the wrapped button
/// invokes OnClick. `AudioName`, `EaseDown` and `EaseUp` are template settings the button does
/// not use.
class XScaleButton final : public XWrapButton,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
 public:
  std::string AudioName = "click";
  float ScaleDown = 1.05f;
  float DurationDown = 0.122f;
  engine::Ease EaseDown = engine::Ease::Linear;
  float ScaleUp = 1.0f;
  float DurationUp = 0.122f;
  engine::Ease EaseUp = engine::Ease::Linear;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  void ScaleTo(float to, float duration);

  engine::Tween tweener;
};

}  // namespace game
