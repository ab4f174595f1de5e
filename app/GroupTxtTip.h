// A toast label of text alone: a background that pops up with its text and shrinks away.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class FieldVisitor;
class Image;
class Label;
}  // namespace engine

namespace game {

/// A plain component of a text-only toast label; its object is shown while the label plays.
class GroupTxtTip final : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.15f;
  static constexpr float kHoldSeconds = 1;

  void SetData(const std::string& txtInfo);
  /// Shows the label, pops the background up while the text fades in, holds it and shrinks the
  /// background away; the label's object is hidden when the sequence ends or is killed.
  void ShowAnim();
  /// Kills the running sequence and hides the label.
  void StopAnim();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Image> Bg;
  engine::Ref<engine::Label> _txtTip;

 private:
  engine::Sequence _sequence;
};

}  // namespace game
