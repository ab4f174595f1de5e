/*
 * Checks the path from visuals to a finished frame: which visuals submit quads, how camera and
 * light change them, which back end draws them and when a screenshot is taken. Probe quads carry
 * an id through the draw list, so a test can read back what was submitted and in which order.
 * Tests that look at colours use a real surface or a captured file instead. Each test makes its
 * engine first, because the render system and the created objects are reached through global
 * calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SoftwareBackend.h"

namespace engine {
namespace {
using namespace engine::test;

// Submits one quad, in world or screen space, tagged with its id (carried in the unused outline
// colour, since the quad is not outlined).
class Probe : public Visual {
 public:
  DrawSpace space = DrawSpace::World;
  bool lit = true;
  int id = 0;
  Color color = Color::White();
  void Submit(DrawList& list) override {
    DrawQuad q;
    q.space = space;
    q.lit = lit;
    q.color = color;
    q.outlineColor = {float(id), 0, 0, 0};
    const Vec2 c[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // In screen space the unit square becomes 200 x 200 reference pixels around (540, 960), the
    // middle of a 1080 x 1920 screen, so it lies over the world square at the origin.
    for (int i = 0; i < 4; ++i)
      q.corners[i] = space == DrawSpace::World ? c[i] : c[i] * 100 + Vec2{540, 960};
    list.Add(q);
  }
};

Probe* MakeProbe(int id, DrawSpace space = DrawSpace::World) {
  Probe* p = GameObject::Create("probe")->AddComponent<Probe>();
  p->id = id;
  p->space = space;
  return p;
}

// Reads the draw list left by the latest Step, so it must be called after the frame of interest.
std::vector<int> SubmittedIds() {
  std::vector<int> ids;
  for (const DrawQuad& q : RenderSystem::Get()->drawList().quads())
    ids.push_back(int(q.outlineColor.r));
  return ids;
}

TEST(RenderSystemTest, ActiveVisualsSubmitInCreationOrderEveryFrame) {
  Engine engine(Backend("null"));
  ASSERT_NE(RenderSystem::Get(), nullptr);
  EXPECT_STREQ(RenderSystem::Get()->backend().name(), "null");
  MakeProbe(1);
  Probe* two = MakeProbe(2);
  Probe* three = MakeProbe(3);
  engine.Step(1);
  EXPECT_EQ(SubmittedIds(), (std::vector<int>{1, 2, 3}));
  // Covers both ways to silence a visual: disabling the component and deactivating its whole
  // object.
  two->SetEnabled(false);
  three->gameObject()->SetActive(false);
  MakeProbe(4);
  engine.Step(1);
  EXPECT_EQ(SubmittedIds(), (std::vector<int>{1, 4}));
  // The cast is valid only because this engine was made with the null back end, as the name check
  // above confirms.
  auto& null = static_cast<NullBackend&>(RenderSystem::Get()->backend());
  EXPECT_EQ(null.lastFrame().size(), 2u) << "the null back end keeps the sorted frame";
  EXPECT_EQ(RenderSystem::Get()->framesRendered(), 2u);
}

// The drawing camera leaves out the layers its mask lacks and what lies nearer than its near
// clip plane in front of it; without a camera nothing is left out.
TEST(RenderSystemTest, TheCameraDrawsOnlyItsLayersFromItsNearPlaneOn) {
  Engine engine(Backend("null"));
  struct Case {
    int id, layer;
    float z;
  } cases[] = {{1, 0, 0}, {2, 3, 0}, {3, 0, -9}, {4, 0, -8}, {5, 4, -8}, {6, 0, -11}};
  for (const Case& c : cases) {
    Probe* p = MakeProbe(c.id);
    p->gameObject()->SetLayer(c.layer);
    p->transform()->SetPosition({0, 0, c.z});
  }
  engine.Step(1);
  EXPECT_EQ(SubmittedIds(), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "no camera";

  Camera* cam = MakeMainCamera(5, {0, 0, -10});
  // Bits 0 and 4 admit layers 0 and 4, so probe 2 on layer 3 drops out. With the camera at z -10
  // and a near plane of 2, drawing starts at z -8: probe 3 at -9 is too near, probe 6 at -11 is
  // behind, and probes 4 and 5 lie exactly on the limit and stay.
  cam->cullingMask = (1 << 0) | (1 << 4);
  cam->nearClipPlane = 2;
  engine.Step(1);
  EXPECT_EQ(SubmittedIds(), (std::vector<int>{1, 4, 5}))
      << "layer 3 is not drawn, nor what lies 1 in front or 1 behind; 2 in front is";
}

TEST(RenderSystemTest, GlobalLightTintsWorldButNotScreen) {
  Engine engine(Backend("software"));
  Screen::SetDeviceSize(108, 192);
  MakeMainCamera()->backgroundColor = Color::Black();
  MakeProbe(1);  // world: a 2 x 2 unit square around the centre
  Probe* ui = MakeProbe(2, DrawSpace::Screen);
  ui->color = {1, 1, 1, 1};
  GameObject* lightObject = GameObject::Create("light");
  GlobalLight2D* light = lightObject->AddComponent<GlobalLight2D>();
  light->intensity = 0.5f;
  light->color = {1, 0.5f, 1, 1};
  // Hidden for the first frame because it would cover the centre pixel that is read.
  ui->gameObject()->SetActive(false);
  engine.Step(1);
  const Texture& s = static_cast<SoftwareBackend&>(RenderSystem::Get()->backend()).surface();
  // White times the light colour (1, 0.5, 1) times the intensity 0.5 gives (0.5, 0.25, 0.5), with
  // alpha left at 1.
  EXPECT_EQ(s.PixelAt(54, 96), Texture::Pack({0.5f, 0.25f, 0.5f, 1}));

  ui->gameObject()->SetActive(true);
  engine.Step(1);
  EXPECT_EQ(s.PixelAt(54, 96), 0xffffffffu) << "overlay quads are never lit";

  ui->gameObject()->SetActive(false);
  Probe* cameraUi = MakeProbe(3);
  cameraUi->lit = false;
  engine.Step(1);
  EXPECT_EQ(s.PixelAt(54, 96), 0xffffffffu) << "a world quad marked unlit keeps its colour";
}

TEST(RenderSystemTest, UnknownBackendFallsBackToSoftwareWithAnError) {
  // Capture has to begin before the engine is built, since the error is logged during
  // construction.
  Log::StartCapture();
  Engine engine(Backend("vulkan"));
  auto lines = Log::StopCapture();
  EXPECT_STREQ(RenderSystem::Get()->backend().name(), "software");
  bool named = false;
  for (auto& l : lines) named = named || l.find("vulkan") != std::string::npos;
  EXPECT_TRUE(named);
}

// Hides its object's renderer, waits for the end of the frame, captures, and shows it again: the
// way a save takes its picture without the interface.
class Photographer : public Component {
 public:
  std::string path;
  SpriteRenderer* hide = nullptr;
  Routine Shoot() {
    hide->SetEnabled(false);
    co_await EndOfFrame{};
    // The capture must take the frame already drawn. If it waited for the next one, the renderer
    // enabled again below would be in the picture.
    ScreenCapture::CaptureScreenshot(path);
    hide->SetEnabled(true);
  }
};

class CaptureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CaptureTest, EndOfFrameCaptureShowsTheFrameJustDrawn) {
  Engine engine(Backend(GetParam()));
  Screen::SetDeviceSize(54, 96);
  Camera* cam = MakeMainCamera();
  cam->backgroundColor = Color::Black();
  // Four texels at 0.4 per unit make a sprite 10 units wide and high, and the camera of size 5
  // sees 10 units vertically and less across.
  SpriteRenderer* white =
      MakeSprite("ui", WholeSprite(SolidTexture(4, 4), 0.4f), {});  // fills the view
  std::string dir = TempDir(std::string("capture-") + GetParam());
  std::string path = dir + "/runScreenshot0.png";

  auto* p = GameObject::Create("camera man")->AddComponent<Photographer>();
  p->path = path;
  p->hide = white;
  engine.Step(1);
  p->StartRoutine(p->Shoot());
  EXPECT_FALSE(std::filesystem::exists(path));
  engine.Step(1);
  auto shot = LoadPng(path);
  ASSERT_TRUE(shot) << "the capture is written at the end of the frame";
  EXPECT_EQ(shot->width, 54);
  EXPECT_EQ(shot->PixelAt(27, 48), 0xff000000u) << "the hidden sprite must not be in the picture";
  EXPECT_TRUE(white->enabled());

  // A capture asked between frames takes the next frame, which shows the sprite again.
  ScreenCapture::CaptureScreenshot(path);
  engine.Step(1);
  shot = LoadPng(path);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->PixelAt(27, 48), 0xffffffffu);
}

// The null back end runs the same pixel checks, so it too has to deliver a real picture for
// captures.
INSTANTIATE_TEST_SUITE_P(Backends, CaptureTest, ::testing::Values("software", "null"));

TEST(CaptureFailureTest, UnwritablePathIsLoggedAndNothingElseHappens) {
  Engine engine(Backend("software"));
  Screen::SetDeviceSize(27, 48);
  Log::StartCapture();
  ScreenCapture::CaptureScreenshot("/nonexistent-folder/shot.png");
  // Two frames, so that a request kept after its failure would log a second error.
  engine.Step(2);
  auto lines = Log::StopCapture();
  int errors = 0;
  for (auto& l : lines) errors += l.find("screen capture failed") != std::string::npos;
  EXPECT_EQ(errors, 1) << "one request, one failure, not retried every frame";
}

}  // namespace
}  // namespace engine
