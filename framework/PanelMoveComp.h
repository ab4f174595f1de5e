// Slides a panel in from one side when it first shows, and out to a side on request.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

/// At its first frame the panel starts one panel width to the left (`EnterL2R`) or right of its
/// place and slides back over `ShowDuration` while the groups of `_alphaGroup` fade in from 0.
/// DoHide slides it one width to the right (`Hide2Right`) or left over `HideDuration` while the
/// groups fade out, and completes when that ends (or is cut short).
class PanelMoveComp final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> _rectTransform;
  std::vector<engine::Ref<engine::CanvasGroup>> _alphaGroup;
  bool EnterL2R = false;
  bool Hide2Right = false;
  float ShowDuration = 0.3f;
  float HideDuration = 0.3f;

  engine::Task<void> DoHide();
  engine::Vec3 initPos() const { return _initPos; }

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  engine::Sequence Slide(float toX, float toAlpha, float duration);

  engine::Vec3 _initPos;
  engine::Sequence _se;
};

}  // namespace game
