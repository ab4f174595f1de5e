// A button that sinks a little while pressed, wrapping the engine button on its object.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "framework/XWrapButton.h"

namespace game {

/// Its resting place is its local position at its first frame. On press the object's tweens stop
/// where they are and its local y tweens to the resting y + `MoveY`; on release back to the
/// resting y. The tweens end with the object. A click invokes OnClick. `AudioName` and
/// `FadeColor` are template settings the button does not use.
class XFallButton final : public XWrapButton,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
 public:
  std::string AudioName = "click";
  float MoveY = -4;
  float DurationDown = 0.088f;
  engine::Ease EaseDown = engine::Ease::Linear;
  float DurationUp = 0.088f;
  engine::Ease EaseUp = engine::Ease::Linear;
  bool FadeColor = true;

  engine::Vec3 origin() const { return _origin; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;

 private:
  engine::Vec3 _origin;
  engine::Tween _down;
  engine::Tween _up;
};

}  // namespace game
