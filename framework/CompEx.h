// Greying out and enabling interface controls, and placing a world point on a canvas.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class XScaleButton;

class CompEx {
 public:
  /// If `gm` has a graphic with a UI effect, that effect goes to mode None (`enable`) or
  /// Greyscale; then every active graphic in `gm` and its children gets the same mode on its
  /// effect (if it has one) and is hit-testable exactly when `enable`.
  static void SetEffectEnable(engine::GameObject* gm, bool enable);
  /// Gets or adds the UI effect on the button's object: None and usable, or Greyscale with the
  /// button not interactable and its image not catching touches.
  static void SetEnable(engine::Button* btn, bool isEnable);
  /// The same on the engine button that the scale button wraps.
  static void SetEnable(XScaleButton* btn, bool isEnable);
  /// Where `transform` stands, as a local point of the canvas's rectangle: its world position
  /// seen through the canvas's camera as a screen point, then that point in the rectangle (an
  /// overlay canvas has no camera: the world point is the screen point). (0, 0) when either is
  /// missing or the canvas has no rectangle.
  static engine::Vec2 RootPosition(const engine::Transform* transform,
                                   const engine::Canvas* canvas);
};

}  // namespace game
