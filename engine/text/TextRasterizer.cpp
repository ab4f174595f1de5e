/*
 * Draws a text layout into a CPU pixel buffer just large enough for its glyphs and underlines, and
 * returns where that buffer sits in layout coordinates. One pass measures the pixel bounds, the
 * next blends glyph coverage, and the last lays the underlines over it. Inline sprites are not
 * drawn here. The measuring and drawing passes must round positions alike, because texel writes
 * are not bounds-checked.
 */
#include "engine/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open pixel box
  bool empty = true;
  void Add(int ax0, int ay0, int ax1, int ay1) {
    // Blank glyphs have no area and must not stretch the bounds.
    if (ax1 <= ax0 || ay1 <= ay0) return;
    if (empty) {
      *this = {ax0, ay0, ax1, ay1, false};
      return;
    }
    x0 = std::min(x0, ax0);
    y0 = std::min(y0, ay0);
    x1 = std::max(x1, ax1);
    y1 = std::max(y1, ay1);
  }
};

// Halves round upward on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
int Snap(float v) { return int(std::floor(v + 0.5f)); }

uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Straight-alpha "over" of one coverage sample onto a texel (bytes R, G, B, A in memory).
void Blend(uint32_t& texel, const uint8_t rgb[3], float alpha) {
  // Leaving here keeps outA above zero for the division in mix.
  if (alpha <= 0) return;
  float dr = float(texel & 0xFF) / 255.0f, dg = float((texel >> 8) & 0xFF) / 255.0f,
        db = float((texel >> 16) & 0xFF) / 255.0f, da = float(texel >> 24) / 255.0f;
  // Half-covered white over half-opaque black gives alpha 0.5 + 0.5 * 0.5 = 0.75 and a colour of
  // 0.5 / 0.75, about 0.67.
  float outA = alpha + da * (1 - alpha);
  auto mix = [&](float src, float dst) { return (src * alpha + dst * da * (1 - alpha)) / outA; };
  float r = mix(rgb[0] / 255.0f, dr), g = mix(rgb[1] / 255.0f, dg), b = mix(rgb[2] / 255.0f, db);
  texel = uint32_t(ToByte(r)) | uint32_t(ToByte(g)) << 8 | uint32_t(ToByte(b)) << 16 |
          uint32_t(ToByte(outA)) << 24;
}

struct Paint {
  uint8_t rgb[3];
  float alpha;
};

// A tag's colour keeps its own alpha, while the label's colour is painted opaque whatever alpha it
// has.
Paint PaintOf(const std::optional<Color>& tag, Color base) {
  Color c = tag ? *tag : Color{base.r, base.g, base.b, 1};
  return {{ToByte(c.r), ToByte(c.g), ToByte(c.b)}, std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

// Uses the same rounding as Draw, so the box matches the glyph's drawn pixels, without the margin;
// a glyph with no bitmap gives an empty rectangle.
Rect TextRasterizer::GlyphBox(const PlacedGlyph& g) {
  const GlyphBitmap& bm = g.face->Glyph(g.codepoint);
  if (bm.width <= 0 || bm.height <= 0) return {};
  return {float(Snap(g.x) + bm.left), float(Snap(g.baseline) - bm.top), float(bm.width),
          float(bm.height)};
}

Vec2 TextRasterizer::Draw(const TextLayout& layout, Color baseColor, Texture& target) {
  Box box;
  for (const PlacedGlyph& g : layout.glyphs) {
    const GlyphBitmap& bm = g.face->Glyph(g.codepoint);
    int x = Snap(g.x) + bm.left, y = Snap(g.baseline) - bm.top;
    box.Add(x, y, x + bm.width, y + bm.height);
  }
  for (const UnderlineBar& u : layout.underlines)
    box.Add(Snap(u.x0), Snap(u.y), Snap(u.x1), Snap(u.y) + int(u.thickness));

  // Raised before the empty case returns, so that clearing the picture also counts as a new
  // version.
  ++target.version;
  if (box.empty) {
    target.width = target.height = 0;
    target.pixels.clear();
    return {};
  }
  // A ring of clear texels lets bilinear sampling fade out at the edges. Bounds from 3 to 10 give
  // an origin of 2 and a width of 9.
  const int margin = 1;
  int ox = box.x0 - margin, oy = box.y0 - margin;
  target.width = box.x1 - box.x0 + 2 * margin;
  target.height = box.y1 - box.y0 + 2 * margin;
  target.pixels.assign(size_t(target.width) * size_t(target.height), 0u);
  // Takes layout pixels, not buffer indices, and subtracts the origin itself.
  auto texel = [&](int x, int y) -> uint32_t& {
    return target.pixels[size_t(y - oy) * size_t(target.width) + size_t(x - ox)];
  };

  for (const PlacedGlyph& g : layout.glyphs) {
    const GlyphBitmap& bm = g.face->Glyph(g.codepoint);
    Paint p = PaintOf(g.color, baseColor);
    int x0 = Snap(g.x) + bm.left, y0 = Snap(g.baseline) - bm.top;
    for (int y = 0; y < bm.height; ++y)
      for (int x = 0; x < bm.width; ++x) {
        uint8_t cov = bm.alpha[size_t(y) * size_t(bm.width) + size_t(x)];
        if (cov) Blend(texel(x0 + x, y0 + y), p.rgb, p.alpha * float(cov) / 255.0f);
      }
  }
  for (const UnderlineBar& u : layout.underlines) {
    Paint p = PaintOf(u.color, baseColor);
    int y0 = Snap(u.y);
    for (int y = y0; y < y0 + int(u.thickness); ++y)
      for (int x = Snap(u.x0); x < Snap(u.x1); ++x) Blend(texel(x, y), p.rgb, p.alpha);
  }
  return {float(ox), float(oy)};
}

}  // namespace engine
