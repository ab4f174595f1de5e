// A toast label with an icon: a background that pops up, an icon and a line of text.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
class Image;
class Label;
class Sprite;
}  // namespace engine

namespace game {

/// A plain component of the toast window's template. Its object carries the CanvasGroup that
/// fades the whole label.
class GroupIconTip final : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.15f;
  static constexpr float kFadeSeconds = 0.15f;
  static constexpr float kHoldSeconds = 1.88f;

  /// Shows the icon with `spr` (keeping its aspect) and sets the text.
  void SetData(std::shared_ptr<engine::Sprite> spr, const std::string& txtInfo);
  /// Shows or hides the icon and sets the text.
  void SetData(const std::string& txtInfo, bool showIcon);
  engine::Image* GetIcon() const { return _icon.Get(); }
  /// The icon's world position; the label's own without an icon.
  engine::Vec3 GetIconPosition() const;
  /// Pops the background up, fades the label in, holds it and fades it out. A call while an
  /// earlier one still plays starts a second sequence beside it.
  void ShowAnim();
  /// Kills the running sequence where it is and hides the label (alpha 0).
  void StopAnim();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Image> Bg;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Label> _txtTip;

 protected:
  void OnCreate() override;

 private:
  void SetAlpha(float alpha);

  engine::Sequence _sequence;
  engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace game
