// A drag drawn by the software back end: the dragged item shows under the pointer, above the
// grid and its items, and lands in its cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "tests/backpack/PackWorld.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace {

using namespace pack_world;

constexpr engine::Color kCell{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr engine::Color kBlue{0.1f, 0.1f, 0.9f, 1};

class DragFrame : public PackWorld {
 public:
  // A one-unit square sprite of one colour.
  static std::shared_ptr<engine::Sprite> Square(engine::Color c) {
    return engine::test::WholeSprite(engine::test::SolidTexture(4, 4, c), 4);
  }
  void Paint(GameObject* g, engine::Color c) {
    g->GetComponent<engine::SpriteRenderer>()->sprite = Square(c);
  }
  // The colour drawn at a world point in a captured frame.
  static engine::Color At(const engine::Texture& shot, Vec2 world) {
    const engine::FrameView view = engine::RenderSystem::Get()->lastView();
    const Vec2 d = view.ReferenceToDevice(view.WorldToReference(world));
    return engine::Texture::Unpack(shot.PixelAt(int(d.x), int(d.y)));
  }
  static bool Near(engine::Color a, engine::Color b) {
    auto close = [](float x, float y) { return std::abs(x - y) < 0.03f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
  }
  std::shared_ptr<engine::Texture> Capture(const std::string& name) {
    const std::string path = engine::test::TempDir("drag-" + name) + "/frame.png";
    engine::ScreenCapture::CaptureScreenshot(path);
    engine->Step(1);
    std::string error;
    auto shot = engine::LoadPng(path, &error);
    EXPECT_TRUE(shot) << error;
    return shot;
  }
};

TEST_F(DragFrame, TheDraggedItemIsDrawnUnderThePointerAboveTheGridAndLandsInItsCell) {
  Rebuild(engine::test::Backend("software"));
  engine::Screen::SetDeviceSize(270, 480);
  for (GridSquare* cell : cells) Paint(cell->gameObject(), kCell);
  ItemMovement* dragged = MakeItem("dragged", {0, 0}, 1, true);
  Paint(dragged->gameObject(), kRed);
  ItemMovement* other = MakeItem("other", {1, 0}, 1, true);
  Paint(other->gameObject(), kBlue);

  const Vec2 pointer{1.3f, 0.2f};  // over the other item, off its centre
  std::shared_ptr<engine::Texture> held;
  Drag({0, 0}, pointer, [&] { held = Capture("held"); });
  ASSERT_TRUE(held);
  EXPECT_TRUE(Near(At(*held, pointer), kRed)) << "the preview copy under the pointer, on top";
  EXPECT_TRUE(Near(At(*held, {0, 0}), kCell)) << "the cell it was lifted from is open";
  EXPECT_TRUE(Near(At(*held, {2, 2}), kCell));

  // It was dropped on the other item: the two swap, each drawn in its new cell.
  auto landed = Capture("landed");
  ASSERT_TRUE(landed);
  EXPECT_TRUE(Near(At(*landed, {1, 0}), kRed));
  EXPECT_TRUE(Near(At(*landed, {0, 0}), kBlue));
  EXPECT_TRUE(Near(At(*landed, {1.3f, 0.2f}), kRed));
  EXPECT_TRUE(dragged->inGrid);
}

}  // namespace
