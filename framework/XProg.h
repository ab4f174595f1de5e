// A progress bar: a filled image and an optional "cur/max" text.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

/// `TxtProg` is the object of the text label (any label that shows a string).
class XProg final : public engine::Component {
 public:
  engine::Ref<engine::Image> ImgFill;
  engine::Ref<engine::GameObject> TxtProg;

  /// The fill amount of `ImgFill` (0 without one).
  float Prog() const;
  /// Fill cur / max; the text shows both as whole numbers with "," grouping, "1,235/5,000".
  void SetProg(float cur, float max);
  /// Greys the text out.
  void HideTxtProg();
  /// Tweens the fill to `target` over `dur` seconds.
  engine::Tween DOValue(float target, float dur);

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace game
