/*
 * Checks the top move, scale and screen type that AdapScreenUtil::For gives for a table of
 * portrait sizes and for an empty screen.
 */
#include <gtest/gtest.h>

#include "framework/AdapScreenUtil.h"

using game::AdapScreenUtil;
using game::ScreenType;

namespace {

TEST(AdapScreenUtil, ScreenFittingTable) {
  struct Case {
    int w, h;
    float topY, scale;
    ScreenType type;
  };
  // The reference is 1080x1920, a ratio of 1.7777778. 1080x2340 has 2.1667, so its scale is
  // 1.21875; the wider 1536x2048 gets 1.3333.
  const Case cases[] = {
      {1080, 2340, -60, 2340.0f / 1080.0f / 1.7777778f, ScreenType::EMoreHeight},
      {1080, 1920, 0, 1, ScreenType::ERefrence},
      {1536, 2048, 0, 1536.0f * 1920 / (2048.0f * 1080), ScreenType::EMoreWidth},
      {1000, 2000, -60, 2.0f / 1.7777778f, ScreenType::EMoreHeight},  // exactly 2: moved
  };
  for (const Case& c : cases) {
    const auto v = AdapScreenUtil::For(c.w, c.h);
    EXPECT_FLOAT_EQ(v.topMove.y, c.topY) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.topMove.x, 0) << c.w << "x" << c.h;
    EXPECT_NEAR(v.scale, c.scale, 1e-5) << c.w << "x" << c.h;
    EXPECT_EQ(v.screenType, c.type) << c.w << "x" << c.h;
  }
  EXPECT_NEAR(AdapScreenUtil::For(1080, 2340).scale, 1.22f, 0.005f);
  EXPECT_NEAR(AdapScreenUtil::For(1536, 2048).scale, 1.333f, 0.001f);
  // A zero height or width must not end up as a divisor.
  EXPECT_EQ(AdapScreenUtil::For(0, 0).scale, 1) << "no screen yet: the reference values";
}

}  // namespace
