// Debug lines: kept by the render system, drawn over the world only while shown, for one frame
// or for their duration.
#include <gtest/gtest.h>

#include <optional>

#include "RenderTestUtil.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
using namespace engine::test;

class DebugLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetDeviceSize(270, 480);  // 48 device pixels a unit
    MakeMainCamera(5);
    // A blue square under the line, which the line is drawn over.
    MakeSprite("square", WholeSprite(SolidTexture(4, 4, {0, 0, 1, 1}), 4), {0, 0, 0});
  }
  // The next frame's picture.
  Texture Frame() {
    std::optional<Texture> shot;
    RenderSystem::Get()->RequestCapture([&](Texture t) { shot = std::move(t); });
    engine.Step(1, 0.02f);
    EXPECT_TRUE(shot);
    return shot.value_or(Texture{});
  }
  static uint32_t At(const Texture& t, Vec2 world) {
    // World (0, 0) is the middle of the 270 x 480 picture; rows count down from its top.
    return t.PixelAt(int(135 + world.x * 48), int(240 - world.y * 48));
  }
  Engine engine{Backend("software")};
  const uint32_t green = Texture::Pack({0, 1, 0, 1});
  const uint32_t blue = Texture::Pack({0, 0, 1, 1});
};

TEST_F(DebugLinesTest, HiddenLinesAreDroppedUnseen) {
  DebugLines::DrawLine({-2, 0, 0}, {2, 0, 0}, {0, 1, 0, 1});
  EXPECT_EQ(DebugLines::Lines().size(), 1u);
  Texture t = Frame();
  EXPECT_EQ(At(t, {0, 0}), blue);
  EXPECT_TRUE(DebugLines::Lines().empty());
  DebugLines::SetShown(true);
  EXPECT_EQ(At(Frame(), {0, 0}), blue) << "switching on shows no old line";
}

TEST_F(DebugLinesTest, AShownLineIsOnePixelWideOverTheWorldForOneFrame) {
  DebugLines::SetShown(true);
  // A hair off the pixel rows' edge, so that exactly one row of pixel centres lies under it.
  DebugLines::DrawLine({-2, 0.01f, 5}, {2, 0.01f, 5}, {0, 1, 0, 1});
  Texture t = Frame();
  EXPECT_EQ(At(t, {0, 0.01f}), green) << "over the square";
  EXPECT_EQ(At(t, {-1.9f, 0.01f}), green);
  EXPECT_NE(At(t, {2.2f, 0.01f}), green) << "not past its end";
  int rows = 0;
  for (int y = 230; y <= 250; ++y) rows += t.PixelAt(135 + 24, y) == green;
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(At(Frame(), {0, 0.01f}), blue) << "gone in the frame after";
}

TEST_F(DebugLinesTest, ALineWithADurationStaysThatLong) {
  DebugLines::SetShown(true);
  DebugLines::DrawLine({0.01f, -2, 0}, {0.01f, 2, 0}, {0, 1, 0, 1}, 0.1f);
  for (int frame = 0; frame < 4; ++frame) EXPECT_EQ(At(Frame(), {0.01f, 1}), green) << frame;
  engine.Step(2, 0.02f);
  EXPECT_TRUE(DebugLines::Lines().empty());
}

}  // namespace
}  // namespace engine
