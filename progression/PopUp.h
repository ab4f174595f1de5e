// Keeps a pop-up panel inside its canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class FieldVisitor;
class RectTransform;
}  // namespace engine

namespace game {

/// Sits on the visible box of a pop-up whose parent rectangle places it. At its first frame it
/// finds the enclosing canvas and the rectangles; KeepFullyOnScreen then moves the parent so
/// that the box lies inside the canvas.
class PopUp : public engine::Component {
 public:
  /// Clamps the parent's anchored position: x within +-(canvas width - box width) / 2, y within
  /// +-(canvas height - box height) / 2. Nothing before the first frame found the rectangles.
  void KeepFullyOnScreen();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> canvasRect;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::RectTransform> parentRect;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
