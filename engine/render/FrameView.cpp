/*
 * Carries points from world units through reference pixels to device pixels, and converts whole
 * quads the same way. Make copies what it needs from the camera, so later camera changes don't
 * affect a view already built. It leaves worldTint white, so a tint has to be set before ToDevice
 * is called. World and reference y point up, and ReferenceToDevice is where y turns to point down.
 */
#include "engine/render/FrameView.h"

#include <algorithm>

#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {
constexpr float kRefW = float(Screen::kReferenceWidth);
constexpr float kRefH = float(Screen::kReferenceHeight);

// Alpha is left alone, so dimming the light doesn't make quads more transparent.
Color Lit(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a}; }
}  // namespace

FrameView FrameView::Make(const Camera* camera, int dw, int dh) {
  FrameView v;
  v.deviceWidth = dw;
  v.deviceHeight = dh;
  // The smaller ratio makes the whole reference screen fit. A 1080 x 2400 device gives min(1,
  // 1.25) = 1 and an offset of (0, 240), a bar above and one below.
  v.scale = std::min(float(dw) / kRefW, float(dh) / kRefH);
  v.offset = {(float(dw) - kRefW * v.scale) * 0.5f, (float(dh) - kRefH * v.scale) * 0.5f};
  if (camera) {
    v.cameraCenter = camera->ViewCenter();
    v.unitsPerPixel = camera->UnitsPerScreenPixel();
    // Requiring a positive pixelsPerUnit here is what protects the division in ToDevice.
    v.pixelPerfect = camera->pixelPerfect && camera->pixelsPerUnit > 0;
    v.pixelsPerUnit = camera->pixelsPerUnit;
    v.background = camera->backgroundColor;
  }
  return v;
}

Vec2 FrameView::WorldToReference(Vec2 w) const {
  return {(w.x - cameraCenter.x) / unitsPerPixel + kRefW * 0.5f,
          (w.y - cameraCenter.y) / unitsPerPixel + kRefH * 0.5f};
}

Vec2 FrameView::ReferenceToDevice(Vec2 r) const {
  // The top edge, r.y = 1920, lands on offset.y, and r.y = 0 lands 1920 * scale below it.
  return {offset.x + r.x * scale, offset.y + (kRefH - r.y) * scale};
}

Vec2 FrameView::DeviceToReference(Vec2 d) const {
  // The inverse of ReferenceToDevice. Points in the bars come out beyond the reference screen's
  // edges and aren't clamped.
  return {(d.x - offset.x) / scale, kRefH - (d.y - offset.y) / scale};
}

DeviceQuad FrameView::ToDevice(const DrawQuad& q) const {
  DeviceQuad d;
  d.texture = q.texture;
  for (int i = 0; i < 4; ++i) d.uv[i] = q.uv[i];
  d.outline = q.outline;
  d.greyscale = q.greyscale;
  const bool world = q.space == DrawSpace::World;
  const bool lit = world && q.lit;
  d.color = lit ? Lit(q.color, worldTint) : q.color;
  d.outlineColor = lit ? Lit(q.outlineColor, worldTint) : q.outlineColor;

  Vec2 shift;
  if (world && pixelPerfect) {
    // The whole quad moves by its first corner's distance to the grid, so its size is kept.
    double ppu = pixelsPerUnit;
    Vec2 c = q.corners[0];
    // At 100 pixels per unit a first corner at x = 1.234 gives a shift of -0.004, which the other
    // three corners take as well.
    shift = Vec2{float(RoundToEven(double(c.x) * ppu) / ppu),
                 float(RoundToEven(double(c.y) * ppu) / ppu)} -
            c;
  }
  auto toDevice = [&](Vec2 p) {
    return ReferenceToDevice(world ? WorldToReference(p + shift) : p);
  };
  for (int i = 0; i < 4; ++i) d.corners[i] = toDevice(q.corners[i]);
  // A width or height of zero still counts as a clip; only a negative one means none.
  if (q.clip.width >= 0 && q.clip.height >= 0) {
    Vec2 a = world ? ReferenceToDevice(WorldToReference({q.clip.x, q.clip.y}))
                   : ReferenceToDevice({q.clip.x, q.clip.y});
    Vec2 b = world ? ReferenceToDevice(
                         WorldToReference({q.clip.x + q.clip.width, q.clip.y + q.clip.height}))
                   : ReferenceToDevice({q.clip.x + q.clip.width, q.clip.y + q.clip.height});
    d.hasClip = true;
    // The y flip puts the rectangle's bottom corner at the larger device y, so the top-left is
    // rebuilt with min. At scale 1 without offset, a screen clip of (0, 0, 100, 50) becomes (0,
    // 1870, 100, 50).
    d.clip = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    d.clipInvert = q.clipInvert;
  }
  if (q.hole.width >= 0 && q.hole.height >= 0) {
    // Like the clip, the hole goes through the camera without the pixel-grid shift given to the
    // corners.
    auto corner = [&](Vec2 p) { return ReferenceToDevice(world ? WorldToReference(p) : p); };
    Vec2 a = corner({q.hole.x, q.hole.y});
    Vec2 b = corner({q.hole.x + q.hole.width, q.hole.y + q.hole.height});
    d.hasHole = true;
    d.hole = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    d.holeRound = q.holeRound;
  }
  return d;
}

}  // namespace engine
