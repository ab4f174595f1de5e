// Greying out and enabling interface controls.
#pragma once

namespace engine {
class Button;
class GameObject;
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
};

}  // namespace game
