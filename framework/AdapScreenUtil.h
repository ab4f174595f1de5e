// How the device's screen differs from the 1080 x 1920 reference: a top inset and a scale.
#pragma once

#include "engine/core/Math.h"

namespace game {

enum class ScreenType { ERefrence = 0, EMoreHeight = 1, EMoreWidth = 2 };

class AdapScreenUtil {
 public:
  static constexpr float RefScreenH = 1920.0f;
  static constexpr float RefScreenW = 1080.0f;

  struct Values {
    engine::Vec2 topMove{0, 0};
    float scale = 1;
    game::ScreenType screenType = game::ScreenType::ERefrence;
  };
  /// The values for a screen of `width` x `height` pixels: screens at least twice as tall as wide
  /// move their top down by 60; wider than 16:9 scale by the width ratio, taller by the height
  /// ratio.
  static Values For(int width, int height);

  /// The values of the device's screen, worked out on first use.
  static engine::Vec2 TopMove() { return Device().topMove; }
  static float Scale() { return Device().scale; }
  static game::ScreenType ScreenType() { return Device().screenType; }

 private:
  static const Values& Device();
};

}  // namespace game
