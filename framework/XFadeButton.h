// A button whose sprites dim while pressed, wrapping the engine button on its object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "framework/XWrapButton.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// On press the colour of every renderer of `Renderers` tweens from `AlphaUp` to `AlphaDown`, on
/// release back; a new press or release replaces the running tween, and the tween ends with the
/// object. A click invokes OnClick, then plays `AudioName` as an mp3.
class XFadeButton final : public XWrapButton,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> Renderers;
  std::string AudioName = "click";
  engine::Color AlphaDown{1, 1, 1, 0.666f};
  float DurationDown = 0.122f;
  engine::Ease EaseDown = engine::Ease::Linear;
  engine::Color AlphaUp{1, 1, 1, 1};
  float DurationUp = 0.122f;
  engine::Ease EaseUp = engine::Ease::Linear;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnButtonClick() override;
  void OnDestroy() override;

 private:
  void Fade(engine::Color from, engine::Color to, float duration, engine::Ease ease);
  void Paint(engine::Color c);

  engine::Color _current{1, 1, 1, 1};
  engine::Tween _fade;
};

}  // namespace game
