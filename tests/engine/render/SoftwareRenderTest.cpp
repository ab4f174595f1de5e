#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "RenderTestUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SpriteMask.h"

namespace engine {
namespace {
using namespace engine::test;

// ---- The rasteriser on its own ----------------------------------------------------------------

DeviceQuad DeviceRect(float x0, float y0, float x1, float y1, Color c) {
  DeviceQuad q;
  q.corners[0] = {x0, y1};
  q.corners[1] = {x1, y1};
  q.corners[2] = {x1, y0};
  q.corners[3] = {x0, y0};
  q.uv[0] = {0, 0}, q.uv[1] = {1, 0}, q.uv[2] = {1, 1}, q.uv[3] = {0, 1};
  q.color = c;
  return q;
}

class RasterizerTest : public ::testing::Test {
 protected:
  SoftwareRasterizer r;
  void SetUp() override {
    r.Resize(32, 32);
    r.Clear(Color::Black());
  }
  uint32_t At(int x, int y) const { return r.target().PixelAt(x, y); }
  int CountNot(uint32_t value) const {
    return int(std::count_if(r.target().pixels.begin(), r.target().pixels.end(),
                             [&](uint32_t p) { return p != value; }));
  }
};

TEST_F(RasterizerTest, CoversPixelCentresInsideAndBlendsHalfAlpha) {
  r.Draw(DeviceRect(2, 3, 6, 5, {1, 0, 0, 0.5f}));
  EXPECT_EQ(CountNot(0xff000000u), 8);  // 4 x 2 pixels
  EXPECT_EQ(Channel(At(2, 3), 0), 128u);
  EXPECT_EQ(Channel(At(2, 3), 3), 255u);
  EXPECT_EQ(At(6, 3), 0xff000000u);
  EXPECT_EQ(At(2, 5), 0xff000000u);
}

TEST_F(RasterizerTest, SharedEdgesAreCoveredExactlyOnce) {
  // Four rotated half-transparent quads meeting at one point and along shared edges, and two
  // halves of a rectangle: any pixel drawn twice would come out brighter.
  const Color c{1, 1, 1, 0.5f};
  r.Draw(DeviceRect(4, 4, 10.5f, 12, c));
  r.Draw(DeviceRect(10.5f, 4, 17, 12, c));
  Vec2 centre{20, 20}, a{26, 17}, b{23, 26}, d{14, 23}, e{17, 14};
  auto tri = [&](Vec2 p, Vec2 q) {
    DeviceQuad t = DeviceRect(0, 0, 1, 1, c);
    t.corners[0] = centre, t.corners[1] = p, t.corners[2] = q, t.corners[3] = centre;
    r.Draw(t);
  };
  tri(a, b), tri(b, d), tri(d, e), tri(e, a);
  for (uint32_t p : r.target().pixels)
    EXPECT_TRUE(p == 0xff000000u || Channel(p, 0) == 128u) << std::hex << p;
  for (int x = 4; x < 17; ++x) EXPECT_EQ(Channel(At(x, 8), 0), 128u) << x;
}

TEST_F(RasterizerTest, ClipAndInvertedClip) {
  DeviceQuad q = DeviceRect(0, 0, 32, 32, Color::White());
  q.hasClip = true;
  q.clip = {4, 4, 8, 4};
  r.Draw(q);
  EXPECT_EQ(CountNot(0xff000000u), 32);
  r.Clear(Color::Black());
  q.clipInvert = true;
  r.Draw(q);
  EXPECT_EQ(CountNot(0xff000000u), 32 * 32 - 32);
  EXPECT_EQ(At(5, 5), 0xff000000u);
}

TEST_F(RasterizerTest, AHoleCutsOutItsRectangleOrTheEllipseInsideIt) {
  DeviceQuad q = DeviceRect(0, 0, 32, 32, Color::White());
  q.hasHole = true;
  q.hole = {8, 8, 16, 16};
  r.Draw(q);
  EXPECT_EQ(CountNot(0xff000000u), 32 * 32 - 16 * 16);
  EXPECT_EQ(At(8, 8), 0xff000000u);
  EXPECT_EQ(At(23, 23), 0xff000000u);
  EXPECT_NE(At(24, 23), 0xff000000u);

  // A circle of radius 8 around (16, 16): its bounding box's corner is drawn, and along a row the
  // cut ends where the pixel centres leave the circle.
  r.Clear(Color::Black());
  q.holeRound = true;
  r.Draw(q);
  struct Pixel {
    int x, y;
    bool drawn;
  };
  const Pixel table[] = {{8, 8, true},    {16, 16, false}, {12, 8, true}, {13, 8, false},
                         {18, 8, false},  {19, 8, true},   {7, 16, true}, {8, 16, false},
                         {23, 16, false}, {24, 16, true},  {16, 7, true}, {16, 8, false}};
  for (const Pixel& p : table)
    EXPECT_EQ(At(p.x, p.y) != 0xff000000u, p.drawn) << p.x << ", " << p.y;

  // A zero-sized hole cuts nothing.
  r.Clear(Color::Black());
  q.hole = {16, 16, 0, 0};
  r.Draw(q);
  EXPECT_EQ(CountNot(0xff000000u), 32 * 32);
}

TEST_F(RasterizerTest, TintMultipliesTexelsAndClampsAboveOne) {
  auto tex = SolidTexture(2, 2, {0.5f, 0.5f, 0.5f, 1});
  DeviceQuad q = DeviceRect(0, 0, 4, 4, {3, 1, 0.5f, 1});
  q.texture = tex.get();
  r.Draw(q);
  EXPECT_EQ(Channel(At(1, 1), 0), 255u);
  EXPECT_EQ(Channel(At(1, 1), 1), 128u);
  EXPECT_EQ(Channel(At(1, 1), 2), 64u);
}

TEST_F(RasterizerTest, GreyscaleDrawsTheLuminanceOfTintedTexelsAndSolidColours) {
  // A pure red texture, a pure green solid quad, and a half-transparent texel that keeps its alpha.
  auto tex = SolidTexture(2, 2, {1, 0, 0, 1});
  DeviceQuad q = DeviceRect(0, 0, 4, 4, Color::White());
  q.texture = tex.get();
  q.greyscale = true;
  r.Draw(q);
  DeviceQuad solid = DeviceRect(8, 0, 12, 4, {0, 1, 0, 1});
  solid.greyscale = true;
  r.Draw(solid);
  auto half = SolidTexture(2, 2, {0, 0, 1, 0.5f});
  DeviceQuad faded = DeviceRect(16, 0, 20, 4, {1, 1, 1, 1});
  faded.texture = half.get();
  faded.greyscale = true;
  r.Draw(faded);
  for (int ch = 0; ch < 3; ++ch) {
    EXPECT_EQ(Channel(At(1, 1), ch), 77u) << "red's luminance, channel " << ch;
    EXPECT_NEAR(int(Channel(At(9, 1), ch)), 150, 1) << "green's luminance, channel " << ch;
    EXPECT_NEAR(int(Channel(At(17, 1), ch)), 15, 1) << "blue at half alpha over black " << ch;
  }
  DeviceQuad plain = DeviceRect(24, 0, 28, 4, Color::White());
  plain.texture = tex.get();
  r.Draw(plain);
  EXPECT_EQ(Channel(At(25, 1), 0), 255u) << "without the flag the colours stay";
  EXPECT_EQ(Channel(At(25, 1), 1), 0u);
}

TEST_F(RasterizerTest, OutlineRingsOpaqueTexelsByOneTexel) {
  // A 4 x 4 texture with one opaque texel at (1, 1), drawn 8 device pixels per texel.
  auto tex = MakeTexture(
      4, 4, [](int x, int y) { return x == 1 && y == 1 ? Color::White() : Color::Clear(); });
  DeviceQuad q = DeviceRect(8, 8, 40, 40, Color::White());
  q.texture = tex.get();
  q.outline = true;
  q.outlineColor = {0, 1, 0, 1};
  r.Resize(48, 48);
  r.Clear(Color::Black());
  r.Draw(q);
  const uint32_t green = 0xff00ff00u, white = 0xffffffffu, black = 0xff000000u;
  EXPECT_EQ(At(20, 20), white);  // the opaque texel
  EXPECT_EQ(At(12, 20), green);  // left neighbour texel
  EXPECT_EQ(At(28, 20), green);  // right
  EXPECT_EQ(At(20, 12), green);  // above
  EXPECT_EQ(At(20, 28), green);  // below
  EXPECT_EQ(At(12, 12), black);  // diagonal: not part of a 4-neighbour outline
  EXPECT_EQ(At(36, 20), black);  // two texels away
  EXPECT_EQ(CountNot(black), 64 + 4 * 64);

  // At the texture's edge the outline grows the quad by a texel, outside the sprite's rectangle.
  auto edge =
      MakeTexture(2, 2, [](int x, int) { return x == 0 ? Color::White() : Color::Clear(); });
  r.Clear(Color::Black());
  q = DeviceRect(16, 16, 32, 32, Color::White());
  q.texture = edge.get();
  q.outline = true;
  q.outlineColor = {0, 1, 0, 1};
  r.Draw(q);
  EXPECT_EQ(At(12, 20), green);
  EXPECT_EQ(At(20, 20), white);
}

TEST_F(RasterizerTest, SamplesOnlyTheQuadsOwnTexels) {
  // Left half red, right half blue; a quad showing the left half must never pick up blue, even
  // bilinearly at its edge.
  auto tex = MakeTexture(4, 1, [](int x, int) {
    return x < 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
  });
  tex->filterMode = FilterMode::Bilinear;
  DeviceQuad q = DeviceRect(0, 0, 32, 8, Color::White());
  q.texture = tex.get();
  q.uv[1].x = q.uv[2].x = 0.5f;
  r.Draw(q);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(Channel(At(x, 4), 2), 0u) << x;
}

TEST_F(RasterizerTest, TintedQuadsDrawTheSameWhetherMagnifiedOrMinified) {
  // A magnified quad has its texels tinted once, a minified one per pixel. A 64 x 64 texture of
  // 4 x 4 blocks shown at 16 x 16 picks one texel per block, so it must match the 16 x 16
  // texture of the block colours shown 1:1.
  auto block = [](int x, int y) {
    return Color{float(x * 37 % 16) / 15.0f, float(y * 11 % 16) / 15.0f, 0.6f,
                 (x + y) % 5 == 0 ? 0.0f : float((x * 3 + y) % 16) / 15.0f};
  };
  auto big = MakeTexture(64, 64, [&](int x, int y) { return block(x / 4, y / 4); });
  auto small = MakeTexture(16, 16, block);
  for (Color tint : {Color{0.5f, 1, 2, 0.6f}, Color{1, 1, 1, 0.5f}, Color{3, 0.2f, 1, 1}}) {
    DeviceQuad q = DeviceRect(0, 0, 16, 16, tint);
    q.texture = big.get();
    r.Clear({0.2f, 0.4f, 0.6f, 1});
    r.Draw(q);
    Texture minified = r.target();
    q = DeviceRect(0, 0, 16, 16, tint);
    q.texture = small.get();
    r.Clear({0.2f, 0.4f, 0.6f, 1});
    r.Draw(q);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(minified.PixelAt(x, y), At(x, y)) << x << "," << y;
  }
}

TEST(RasterizerFrameTest, SharedOutFrameMatchesDrawingQuadsOneByOne) {
  // A frame large enough to be drawn in bands by several threads, with every kind of quad and
  // quads across band edges, must come out exactly as drawn one quad at a time.
  auto disc = MakeTexture(16, 16, [](int x, int y) {
    int dx = x - 8, dy = y - 8;
    return dx * dx + dy * dy < 40 ? Color{x / 16.0f, 0.5f, y / 16.0f, 0.5f + (x % 2) * 0.5f}
                                  : Color::Clear();
  });
  auto smooth = MakeTexture(4, 4, [](int x, int y) {
    return Color{x / 3.0f, y / 3.0f, 1, (x + y) / 6.0f};
  });
  smooth->filterMode = FilterMode::Bilinear;
  uint32_t seed = 12345;
  auto next = [&](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(seed >> 8) / float(1 << 24);
  };
  std::vector<DeviceQuad> quads;
  for (int i = 0; i < 60; ++i) {
    Vec2 centre{next(-20, 620), next(-20, 820)};
    float half = next(4, 120), angle = i % 4 == 0 ? 0 : next(0, 6.3f);
    DeviceQuad q;
    const Vec2 offsets[4] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
    for (int k = 0; k < 4; ++k)
      q.corners[k] = centre + Vec2{offsets[k].x * std::cos(angle) - offsets[k].y * std::sin(angle),
                                   offsets[k].x * std::sin(angle) + offsets[k].y * std::cos(angle)};
    q.uv[0] = {0, 0}, q.uv[1] = {1, 0}, q.uv[2] = {1, 1}, q.uv[3] = {0, 1};
    q.texture = i % 5 == 0 ? nullptr : i % 3 == 0 ? smooth.get() : disc.get();
    q.color = i % 2 ? Color::White() : Color{next(0, 2), next(0, 1), next(0, 1), next(0.2f, 1)};
    q.outline = i % 7 == 0;
    q.outlineColor = {1, 0, 1, 0.8f};
    if (i % 6 == 0) {
      q.hasClip = true;
      q.clip = {centre.x - 30, centre.y - 50, 60, 100};
      q.clipInvert = i % 12 == 0;
    }
    quads.push_back(q);
  }
  const Color background{0.1f, 0.2f, 0.3f, 1};
  SoftwareRasterizer shared, single;
  shared.Resize(600, 800);
  single.Resize(600, 800);
  shared.DrawFrame(background, quads);
  single.Clear(background);
  for (const DeviceQuad& q : quads) single.Draw(q);
  const std::vector<uint32_t>& a = shared.target().pixels;
  const std::vector<uint32_t>& b = single.target().pixels;
  ASSERT_EQ(a.size(), b.size());
  size_t drawn = 0, differing = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    drawn += b[i] != Texture::Pack(background);
    differing += a[i] != b[i];
  }
  EXPECT_GT(drawn, a.size() / 4);
  EXPECT_EQ(differing, 0u);
}

// ---- A whole scene through the software back end, against a stored picture -------------------

std::shared_ptr<Texture> Disc(int size, float radius) {
  return MakeTexture(size, size, [=](int x, int y) {
    float dx = float(x) + 0.5f - size * 0.5f, dy = float(y) + 0.5f - size * 0.5f;
    return dx * dx + dy * dy <= radius * radius ? Color::White() : Color::Clear();
  });
}

void BuildScene() {
  MakeMainCamera(5);
  // A sliced panel: dark green frame three texels wide around a lighter centre.
  auto frame = MakeTexture(12, 12, [](int x, int y) {
    bool edge = x < 3 || y < 3 || x >= 9 || y >= 9;
    return edge ? Color{0.1f, 0.4f, 0.15f, 1} : Color{0.5f, 0.8f, 0.5f, 1};
  });
  auto panelSprite = WholeSprite(frame, 12);
  for (float& b : panelSprite->border) b = 3;
  SpriteRenderer* panel = MakeSprite("panel", panelSprite, {0, 3, 0}, Color::White(), -1);
  panel->drawMode = SpriteDrawMode::Sliced;
  panel->size = {5, 3};

  // A bilinear gradient on the panel.
  auto grad = MakeTexture(2, 2, [](int x, int y) {
    return Color{float(x), float(y), 1.0f - float(x), 1};
  });
  grad->filterMode = FilterMode::Bilinear;
  MakeSprite("gradient", WholeSprite(grad, 2.0f / 1.5f), {-1.2f, 3, 0});

  // A bar visible only inside a square mask.
  SpriteRenderer* bar =
      MakeSprite("bar", WholeSprite(SolidTexture(1, 1), 1), {1.2f, 3, 0}, {0.6f, 0.2f, 0.8f, 1}, 2);
  bar->transform()->SetLocalScale({0.6f, 4, 1});
  bar->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  GameObject* maskObject = GameObject::Create("mask");
  maskObject->transform()->SetPosition({1.2f, 3, 0});
  maskObject->transform()->SetLocalScale({1.8f, 1.8f, 1});
  maskObject->AddComponent<SpriteMask>()->sprite = WholeSprite(SolidTexture(1, 1), 1);

  // Solid red, with a half-transparent blue square over it.
  MakeSprite("red", WholeSprite(SolidTexture(3, 3), 2), {-1, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, 0);
  MakeSprite("blue", WholeSprite(SolidTexture(3, 3), 2), {-0.3f, -0.5f, 0}, {0.1f, 0.3f, 1, 0.5f},
             1);

  // A tinted checker board, turned by 30 degrees.
  auto checker = MakeTexture(8, 8, [](int x, int y) {
    return (x / 2 + y / 2) % 2 ? Color{0.95f, 0.95f, 0.95f, 1} : Color{0.2f, 0.2f, 0.25f, 1};
  });
  SpriteRenderer* board =
      MakeSprite("checker", WholeSprite(checker, 4), {1.4f, -0.3f, 0}, {1, 0.9f, 0.6f, 1});
  board->transform()->SetLocalRotation(30);

  // An outlined yellow disc.
  SpriteRenderer* disc =
      MakeSprite("disc", WholeSprite(Disc(16, 6), 8), {-1, -3, 0}, {1, 0.85f, 0.2f, 1});
  disc->SetSharedMaterial(Material::Outline());
  disc->material()->SetColor(Material::kOutlineColor, {1, 0, 1, 1});

  // An L shape, mirrored: its foot points left.
  auto ell = MakeTexture(8, 8, [](int x, int y) {
    return x < 3 || y >= 5 ? Color{0.2f, 0.8f, 0.9f, 1} : Color::Clear();
  });
  MakeSprite("ell", WholeSprite(ell, 4), {1.4f, -3, 0})->flipX = true;
}

TEST(SoftwareSceneTest, CapturedSceneMatchesTheReferencePicture) {
  Engine engine(Backend("software"));
  Screen::SetDeviceSize(270, 480);
  BuildScene();
  std::string dir = TempDir("scene");
  ScreenCapture::CaptureScreenshot(dir + "/scene.png");
  engine.Step(1);
  std::string error;
  auto shot = LoadPng(dir + "/scene.png", &error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->width, 270);
  EXPECT_EQ(shot->height, 480);
  ExpectMatchesReference(*shot, "tests/fixtures/render/scene.png");

  // Spot checks that keep their meaning if the reference is ever regenerated by mistake.
  FrameView view = RenderSystem::Get()->lastView();
  auto pixelAt = [&](Vec2 world) {
    Vec2 d = view.ReferenceToDevice(view.WorldToReference(world));
    return shot->PixelAt(int(d.x), int(d.y));
  };
  auto near = [](uint32_t a, Color c) {
    uint32_t b = Texture::Pack(c);
    for (int i = 0; i < 4; ++i)
      if (std::abs(int(Channel(a, i)) - int(Channel(b, i))) > 1) return false;
    return true;
  };
  EXPECT_TRUE(near(pixelAt({-1.5f, 0.5f}), {0.9f, 0.1f, 0.1f, 1}));  // red alone
  uint32_t mixed = pixelAt({-0.6f, -0.2f});                          // blue over red
  EXPECT_NEAR(int(Channel(mixed, 0)), (230 + 26) / 2, 2);
  EXPECT_NEAR(int(Channel(mixed, 2)), (26 + 255) / 2, 2);
  EXPECT_TRUE(near(pixelAt({1.2f, 3.5f}), {0.6f, 0.2f, 0.8f, 1}));   // bar inside the mask
  EXPECT_FALSE(near(pixelAt({1.2f, 4.3f}), {0.6f, 0.2f, 0.8f, 1}));  // bar outside it
  EXPECT_TRUE(near(pixelAt({-1 - 0.8f, -3}), {1, 0, 1, 1}));         // outline left of the disc
}

}  // namespace
}  // namespace engine
