#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowBackend.h"

namespace engine {
namespace {
using namespace engine::test;

// Runs only on SDL's display-less "dummy" video driver, so it never needs (or opens) a real
// window; the driver is chosen here unless the environment already chose it.
TEST(WindowBackendTest, DrawsAndReadsBackOnTheDummyDriver) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Engine engine(Backend("window"));
  RenderBackend& backend = RenderSystem::Get()->backend();
  if (std::string(backend.name()) != "window") GTEST_SKIP() << "SDL could not open a dummy window";
  MakeMainCamera()->backgroundColor = {0, 0, 1, 1};
  engine.Step(2);
  int w = 0, h = 0;
  backend.DeviceSize(w, h);
  EXPECT_GT(w, 0);
  EXPECT_EQ(Screen::deviceWidth(), w);
  Texture frame;
  ASSERT_TRUE(backend.ReadPixels(frame));
  EXPECT_EQ(frame.width, w);
  EXPECT_EQ(frame.height, h);
  EXPECT_EQ(frame.PixelAt(w / 2, h / 2), 0xffff0000u);  // opaque blue
}

// A frame that shows what the last one showed is neither rasterised nor presented again, however
// long the window stays still; any change of a quad, of a texture's pixels or of the view is
// drawn, and a small change presents only the pixels around it.
TEST(WindowBackendTest, DrawsOnlyFramesThatChange) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Engine engine(Backend("null"));
  WindowBackend window;
  std::string error;
  if (!window.Open(&error)) GTEST_SKIP() << "SDL could not open a dummy window: " << error;
  int w = 0, h = 0;
  window.DeviceSize(w, h);
  Texture texture(2, 2);
  texture.pixels.assign(4, Texture::Pack({1, 0, 0, 1}));
  DrawQuad quad;
  quad.texture = &texture;
  quad.space = DrawSpace::Screen;
  quad.corners[0] = {0, 0};
  quad.corners[1] = {1080, 0};
  quad.corners[2] = {1080, 1920};
  quad.corners[3] = {0, 1920};
  FrameView view = FrameView::Make(nullptr, w, h);
  std::vector<const DrawQuad*> quads{&quad};
  auto drawnAfter = [&](auto change) {
    change();
    uint64_t before = window.framesDrawn();
    window.Draw(quads, view);
    return window.framesDrawn() - before;
  };
  auto nothing = [] {};
  EXPECT_EQ(drawnAfter(nothing), 1u) << "the first frame";
  EXPECT_EQ(drawnAfter(nothing), 0u);
  EXPECT_EQ(window.framesSkipped(), 1u);
  EXPECT_EQ(drawnAfter([&] { quad.color = {1, 1, 1, 0.5f}; }), 1u) << "a quad's colour";
  EXPECT_EQ(drawnAfter([&] { quad.corners[2].x = 1000; }), 1u) << "a quad's corner";
  EXPECT_EQ(drawnAfter([&] {
              texture.pixels.assign(4, Texture::Pack({0, 1, 0, 1}));
              ++texture.version;
            }),
            1u)
      << "new pixels of a texture";
  Texture shown;
  ASSERT_TRUE(window.ReadPixels(shown));
  EXPECT_EQ(shown.PixelAt(w / 4, h / 2), Texture::Pack({0, 0.5f, 0, 1}) | 0xff000000u)
      << "half of green over the black background";
  EXPECT_EQ(drawnAfter([&] { view.background = {0, 0, 1, 1}; }), 1u) << "the view";
  EXPECT_EQ(drawnAfter([&] { quads.push_back(&quad); }), 1u) << "one more quad";
  EXPECT_EQ(drawnAfter([&] { quads.pop_back(); }), 1u) << "one quad fewer";
  uint64_t drawn = 0;
  for (int i = 0; i < 120; ++i) drawn += drawnAfter(nothing);
  EXPECT_EQ(drawn, 0u) << "a still window";

  DrawQuad spot = quad;
  spot.texture = nullptr;
  spot.corners[0] = {100, 100};
  spot.corners[1] = {110, 100};
  spot.corners[2] = {110, 110};
  spot.corners[3] = {100, 110};
  quads.push_back(&spot);
  const uint64_t before = window.pixelsPresented();
  EXPECT_EQ(drawnAfter(nothing), 1u) << "a small quad shown";
  EXPECT_GT(window.pixelsPresented(), before);
  EXPECT_LE(window.pixelsPresented() - before, uint64_t(w) * uint64_t(h) / 20)
      << "a small quad presents a small part of the window";
}

}  // namespace
}  // namespace engine
