#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestUtil.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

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

}  // namespace
}  // namespace engine
