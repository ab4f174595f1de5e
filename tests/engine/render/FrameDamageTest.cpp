/*
 * Checks that FrameDamage finds the parts of a frame that differ from the one before, and that
 * redrawing only those parts gives the right picture. Compare takes a frame's quads, background
 * and size, remembers them, and returns the changed regions in whole tiles of 32 pixels, cut off
 * at the target's edge. The first tests feed it hand-made frames with known answers. The last one
 * runs SoftwareBackend over 200 randomly edited frames and compares its kept surface with a full
 * redraw, pixel by pixel.
 */
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/SoftwareBackend.h"

namespace engine {
namespace {
using namespace engine::test;

// An upright quad in device pixels.
DeviceQuad Box(float x, float y, float w, float h, const Texture* texture = nullptr) {
  // Corners run bottom left, bottom right, top right, top left. Device y grows downwards, so y + h
  // is the lower edge, and uv (0, 0) belongs to the bottom left corner.
  DeviceQuad q;
  q.texture = texture;
  q.corners[0] = {x, y + h}, q.corners[1] = {x + w, y + h}, q.corners[2] = {x + w, y},
  q.corners[3] = {x, y};
  q.uv[0] = {0, 0}, q.uv[1] = {1, 0}, q.uv[2] = {1, 1}, q.uv[3] = {0, 1};
  return q;
}

// What changes between two frames on a 128 x 96 target (tiles of 32), and the regions that must
// be redrawn for it.
TEST(FrameDamageTest, RegionsCoverWhatChanged) {
  Texture texture(4, 4);
  const Color black{0, 0, 0, 1};
  // On the grid of 4 x 3 tiles, the first quad lies in the top left tile, the second spans x 40 to
  // 70 and so the two middle tiles of the second row, and the third lies in the bottom right tile.
  const std::vector<DeviceQuad> base{Box(10, 10, 10, 10), Box(40, 40, 30, 10, &texture),
                                     Box(100, 70, 20, 20)};
  struct Case {
    std::string name;
    std::vector<DeviceQuad> next;
    std::vector<PixelRect> regions;
    Color background = {0, 0, 0, 1};
  };
  // Edits a copy of the base frame, so that each case differs from it in one way only.
  auto with = [&](auto edit) {
    std::vector<DeviceQuad> q = base;
    edit(q);
    return q;
  };
  // A change damages both the old and the new place. Neighbouring tiles join into one region, as
  // with the move to x = 42, while distant ones stay apart, as with the move to x = 100. When a
  // quad moves to the end of the order, only its own tile counts, because the others keep their
  // order among themselves.
  const std::vector<Case> cases{
      {"nothing changes", base, {}},
      {"a quad moves one tile right",
       with([](auto& q) { q[0] = Box(42, 10, 10, 10); }),
       {{0, 0, 64, 32}}},
      {"a quad moves across the target",
       with([](auto& q) { q[0] = Box(100, 10, 10, 10); }),
       {{0, 0, 32, 32}, {96, 0, 32, 32}}},
      {"a quad's colour",
       with([](auto& q) {
         q[2].color = {1, 0, 0, 1};
       }),
       {{96, 64, 32, 32}}},
      {"a quad shown in the middle",
       with([](auto& q) { q.insert(q.begin() + 1, Box(0, 64, 5, 5)); }),
       {{0, 64, 32, 32}}},
      {"a quad hidden", with([](auto& q) { q.erase(q.begin() + 1); }), {{32, 32, 64, 32}}},
      {"a quad goes to the end of the drawing order",
       with([](auto& q) { std::rotate(q.begin(), q.begin() + 1, q.end()); }),
       {{0, 0, 32, 32}}},
      {"a quad off the target", with([](auto& q) { q.push_back(Box(200, 10, 9, 9)); }), {}},
      {"a clear quad",
       with([](auto& q) {
         // Covers the whole target, but with alpha 0 it changes no pixel and so must cause no
         // redraw.
         q.push_back(Box(0, 0, 128, 96));
         q.back().color.a = 0;
       }),
       {}},
      {"the background", base, {{0, 0, 128, 96}}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    // A new object for each case, since Compare measures against the frame it was last given.
    FrameDamage damage;
    ASSERT_EQ(damage.Compare(base, black, 128, 96), (std::vector<PixelRect>{{0, 0, 128, 96}}))
        << "the first frame is drawn whole";
    EXPECT_EQ(damage.Compare(c.next, c.background, 128, 96), c.regions) << c.name;
  }

  FrameDamage damage;
  damage.Compare(base, black, 128, 96);
  // Neither the quads nor the texture's address change here. The raised version alone must mark
  // the textured quad's two tiles.
  ++texture.version;
  EXPECT_EQ(damage.Compare(base, black, 128, 96), (std::vector<PixelRect>{{32, 32, 64, 32}}))
      << "new pixels of a texture";
  EXPECT_EQ(damage.Compare(base, black, 100, 96), (std::vector<PixelRect>{{0, 0, 100, 96}}))
      << "another size";
}

// A texture made where a freed one lay, with the same version, is another picture.
TEST(FrameDamageTest, ATextureMadeInAFreedOnesPlaceIsNew) {
  // Calling emplace again destroys the old texture and builds the new one in the same storage. The
  // address is therefore equal by construction, and the version starts at 1 again.
  std::optional<Texture> slot;
  slot.emplace(2, 2);
  const Texture* first = &*slot;
  FrameDamage damage;
  damage.Compare({Box(0, 0, 10, 10, first)}, {0, 0, 0, 1}, 64, 64);
  slot.emplace(2, 2);
  // These two asserts establish the premise: neither the address nor the version can tell the
  // textures apart, so Compare has to notice the new one by other means.
  ASSERT_EQ(&*slot, first);
  ASSERT_EQ(slot->version, 1u);
  EXPECT_EQ(damage.Compare({Box(0, 0, 10, 10, &*slot)}, {0, 0, 0, 1}, 64, 64),
            (std::vector<PixelRect>{{0, 0, 32, 32}}));
}

// A scene edited at random between frames: the software back end, which redraws only what
// changed, keeps the very picture a whole redraw makes, and a frame without edits draws nothing.
TEST(FrameDamageTest, RedrawingRegionsKeepsTheWholeFramesPicture) {
  constexpr int kW = 270, kH = 480;
  auto disc = MakeTexture(16, 16, [](int x, int y) {
    int dx = x - 8, dy = y - 8;
    // Clear outside a radius of about 6.3 pixels; inside, alpha alternates between 0.5 and 1 by
    // column, so blending is exercised too.
    return dx * dx + dy * dy < 40 ? Color{x / 16.0f, 0.5f, y / 16.0f, 0.5f + (x % 2) * 0.5f}
                                  : Color::Clear();
  });
  auto smooth = MakeTexture(4, 4, [](int x, int y) {
    return Color{x / 3.0f, y / 3.0f, 1, (x + y) / 6.0f};
  });
  smooth->filterMode = FilterMode::Bilinear;
  // Made again in the same place from time to time, with the same version.
  std::optional<Texture> remade;
  remade.emplace(8, 8);
  // A fixed seed, so that a failing frame can be met again on another run.
  uint32_t seed = 2024;
  auto next = [&](float lo, float hi) {
    // Unsigned arithmetic wraps, which keeps the generator well defined. The upper 24 bits fit a
    // float exactly and, divided by 2^24, give a fraction below 1.
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(seed >> 8) / float(1 << 24);
  };
  // Yields an index from 0 to n - 1: for n = 4 the largest draw is about 3.999, which truncates to
  // 3. n must not be 0.
  auto pick = [&](size_t n) { return size_t(next(0, float(n) - 0.001f)); };
  auto fill = [&](Texture& t) {
    Color c{next(0, 1), next(0, 1), next(0, 1), next(0.3f, 1)};
    t.pixels.assign(t.pixels.size(), Texture::Pack(c));
    // Changed pixels in a living texture are noticed through its version, so it has to rise with
    // them.
    ++t.version;
  };
  fill(*remade);
  // The last pointer stays usable for the whole test, because remade is always rebuilt inside the
  // same optional.
  const Texture* textures[] = {nullptr, disc.get(), smooth.get(), &*remade};

  auto randomQuad = [&] {
    DrawQuad q;
    q.space = next(0, 1) < 0.7f ? DrawSpace::Screen : DrawSpace::World;
    // Screen centres may lie up to 50 units outside the 1080 x 1920 reference area, so some quads
    // are cut by the target's edge.
    Vec2 centre = q.space == DrawSpace::Screen ? Vec2{next(-50, 1130), next(-50, 1970)}
                                               : Vec2{next(-3, 3), next(-5, 5)};
    float half = q.space == DrawSpace::Screen ? next(10, 260) : next(0.05f, 1.2f);
    float angle = next(0, 1) < 0.5f ? 0 : next(0, 6.3f);
    const Vec2 offsets[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int k = 0; k < 4; ++k)
      q.corners[k] = centre + Vec2{offsets[k].x * std::cos(angle) - offsets[k].y * std::sin(angle),
                                   offsets[k].x * std::sin(angle) + offsets[k].y * std::cos(angle)};
    q.texture = textures[pick(4)];
    q.color = next(0, 1) < 0.5f ? Color::White()
                                : Color{next(0, 2), next(0, 1), next(0, 1), next(0.2f, 1)};
    q.outline = q.texture && next(0, 1) < 0.15f;
    q.outlineColor = {1, 0, 1, 0.8f};
    if (next(0, 1) < 0.2f) {
      // For an upright quad this is the middle half of its width at full height.
      q.clip = {centre.x - half / 2, centre.y - half, half, 2 * half};
      q.clipInvert = next(0, 1) < 0.5f;
    }
    // Truncation towards zero leaves hardly more than the values -2 to 2, so many quads tie and
    // their place in the scene decides.
    q.sortingOrder = int(next(-3, 3));
    return q;
  };
  std::vector<DrawQuad> scene;
  for (int i = 0; i < 40; ++i) scene.push_back(randomQuad());

  FrameView view = FrameView::Make(nullptr, kW, kH);
  view.background = {0.1f, 0.2f, 0.3f, 1};
  // Lives through all frames, because its surface and its memory of the last frame are what is
  // being tested.
  SoftwareBackend backend;
  uint64_t wholePixels = 0, stillFrames = 0;
  for (int frame = 0; frame < 200; ++frame) {
    // Frames 3, 10, 17 and so on up to 199 stay unedited, 29 in all; the others get one to three
    // edits.
    const int edits = frame % 7 == 3 ? 0 : 1 + int(pick(3));
    for (int e = 0; e < edits && !scene.empty(); ++e) {
      // Inserting or erasing can invalidate this reference, so those cases leave the switch
      // without using it again.
      DrawQuad& q = scene[pick(scene.size())];
      switch (pick(10)) {
        case 0:
          for (Vec2& c : q.corners)
            c += q.space == DrawSpace::Screen ? Vec2{7.5f, -3} : Vec2{0.03f, 0.01f};
          break;
        case 1:
          q.color.a = next(0, 1);
          break;
        case 2:
          scene.insert(scene.begin() + ptrdiff_t(pick(scene.size() + 1)), randomQuad());
          break;
        case 3:
          scene.erase(scene.begin() + ptrdiff_t(pick(scene.size())));
          break;
        case 4:
          q.sortingOrder = int(next(-3, 3));
          break;
        case 5:
          fill(*disc);
          break;
        case 6:
          // The version is not raised after the rebuild, so from the second rebuild on, address
          // and version both match the previous texture.
          remade.emplace(8, 8);
          remade->pixels.assign(64, Texture::Pack({next(0, 1), next(0, 1), 0, 1}));
          break;
        case 7:
          q.outline = !q.outline;
          q.clipInvert = !q.clipInvert;
          break;
        case 8:
          // Moves the world quads on the target while the screen quads stay where they are.
          view.cameraCenter.x += 0.05f;
          break;
        default:
          // A new background repaints the whole target, so it is kept rare; otherwise the final
          // check on redrawn pixels could not hold.
          if (next(0, 1) < 0.1f) view.background.r = next(0, 1);
          break;
      }
    }
    // Rebuilt for each frame from the scene's order. It must outlive both draws below, which read
    // its quads through the sorted pointers.
    DrawList list;
    for (const DrawQuad& q : scene) list.Add(q);
    const std::vector<const DrawQuad*> sorted = list.Sorted();
    const uint64_t versionBefore = backend.surface().version;
    backend.Draw(sorted, view);
    for (const PixelRect& r : backend.redrawn()) wholePixels += uint64_t(r.w) * uint64_t(r.h);
    if (edits == 0) {
      ++stillFrames;
      EXPECT_TRUE(backend.redrawn().empty()) << "frame " << frame << " changed nothing";
      EXPECT_EQ(backend.surface().version, versionBefore) << "frame " << frame;
    }
    // The reference picture: a new rasterizer with nothing kept from earlier frames.
    SoftwareRasterizer whole;
    SoftwareBackend::Render(whole, sorted, view);
    const std::vector<uint32_t>& a = backend.surface().pixels;
    const std::vector<uint32_t>& b = whole.target().pixels;
    ASSERT_EQ(a.size(), b.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    // Stops at the first wrong frame, since later ones build on the same surface and would repeat
    // the error.
    ASSERT_EQ(differing, 0u) << "frame " << frame;
  }
  EXPECT_GT(stillFrames, 20u);
  // The bound is half of 200 full frames, about 12.96 million pixels, and it includes the first
  // frame, which is drawn whole.
  EXPECT_LT(wholePixels, uint64_t(200) * kW * kH / 2) << "most frames redraw a part";
}

}  // namespace
}  // namespace engine
