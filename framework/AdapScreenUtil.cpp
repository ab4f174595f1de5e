/*
 * Compares a screen's height-to-width ratio with 16:9 and derives a top inset, a scale and a
 * screen type from it. The device's own values are worked out once and kept.
 */
#include "framework/AdapScreenUtil.h"

#include "engine/render/Camera.h"

namespace game {

namespace {
constexpr float kRefRatio = 1.7777778f;
}

AdapScreenUtil::Values AdapScreenUtil::For(int width, int height) {
  Values v;
  if (width <= 0 || height <= 0) return v;
  const float r = float(height) / float(width);
  if (r >= 2.0f) v.topMove = {0, -60};
  // 1536 x 2048 has the ratio 1.333 and scales by 1.333; 1080 x 2400 has 2.222 and scales by 1.25.
  if (r < kRefRatio)
    v.scale = float(width) * RefScreenH / (float(height) * RefScreenW);
  else if (r > kRefRatio)
    v.scale = r / kRefRatio;
  // A ratio within 0.01 of the reference counts as ERefrence, even when the scale is not exactly
  // 1.
  if (r - kRefRatio > 0.01f)
    v.screenType = game::ScreenType::EMoreHeight;
  else if (r - kRefRatio < -0.01f)
    v.screenType = game::ScreenType::EMoreWidth;
  return v;
}

const AdapScreenUtil::Values& AdapScreenUtil::Device() {
  static const Values values = For(engine::Screen::deviceWidth(), engine::Screen::deviceHeight());
  return values;
}

}  // namespace game
