#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {
namespace {
// Sub-pixel precision of the coverage grid: 1/256 pixel. Corner products stay far inside int64
// for any quad within kMaxCoord pixels of the target.
constexpr int64_t kOne = 256;
constexpr int64_t kHalf = 128;
constexpr float kMaxCoord = float(1 << 22);
// Frames of at least this many pixels are drawn by several threads, in bands of kBandRows rows
// (small enough that a band stays in a core's cache, and that uneven bands balance out), by at
// most kMaxThreads threads.
constexpr int64_t kSharedFramePixels = 256 * 256;
constexpr int kBandRows = 64;
constexpr unsigned kMaxThreads = 8;
// Alpha at which a texel counts as part of the shape for the outline.
constexpr uint32_t kOpaque = 128;

struct P {
  int64_t x, y;
};

int64_t Edge(P a, P b, P p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
// Of an edge and its reverse exactly one is "top-left", so a pixel centre on a shared edge goes
// to exactly one of the two triangles.
bool TopLeft(P a, P b) {
  int64_t dy = b.y - a.y, dx = b.x - a.x;
  return dy < 0 || (dy == 0 && dx > 0);
}
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// floor(value / divisor) for a value that grows by `step` with every row, kept up to date
// without a division per row. The divisor is positive.
struct FloorWalk {
  int64_t q = 0, r = 0, divisor = 1, dq = 0, dr = 0;
  FloorWalk() = default;
  FloorWalk(int64_t value, int64_t d, int64_t step)
      : q(FloorDiv(value, d)),
        r(value - q * d),
        divisor(d),
        dq(FloorDiv(step, d)),
        dr(step - dq * d) {}
  void Next() {
    q += dq, r += dr;
    if (r >= divisor) r -= divisor, ++q;
  }
};

// std::llround without the library call, which used to cost as much as a short row. Exact: below
// 2^52 the fraction x - trunc(x) is representable, so halves are recognised exactly.
inline int64_t RoundHalfAway(double x) {
  if (!(std::fabs(x) < 4503599627370496.0)) return std::llround(x);
  int64_t i = int64_t(x);
  double f = x - double(i);
  if (f >= 0.5) return i + 1;
  if (f <= -0.5) return i - 1;
  return i;
}

uint32_t TintChannel(float c) {
  if (!(c > 0)) return 0;
  return uint32_t(std::min(std::lround(double(c) * 256.0), 1L << 20));
}

struct Tint {
  uint32_t r = 0, g = 0, b = 0, a = 0;
  Tint() = default;
  explicit Tint(Color c)
      : r(TintChannel(c.r)), g(TintChannel(c.g)), b(TintChannel(c.b)), a(TintChannel(c.a)) {}
  // 256 is exactly 1: Mul then hands every channel back unchanged.
  bool Identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

inline uint32_t Mul(uint32_t texel, uint32_t tint) {
  return std::min<uint32_t>(255, (texel * tint + 128) >> 8);
}

// Two channels at once, one in bits 0-15 and one in bits 16-31, each divided by 255 and rounded
// to nearest; exact for every lane value up to 255 * 255, whose sum with its own high byte never
// carries into the next lane.
inline uint32_t Div255Pair(uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

inline void Blend(uint32_t& dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 0) return;
  if (a >= 255) {
    dst = r | (g << 8) | (b << 16) | 0xff000000u;
    return;
  }
  const uint32_t ia = 255 - a, d = dst;
  // Red with blue, and green with the destination's alpha, share a word each.
  uint32_t rb = Div255Pair((r | (b << 16)) * a + (d & 0x00ff00ffu) * ia);
  uint32_t ga = Div255Pair((g * a + ((d >> 8) & 0xffu) * ia) | (((d >> 24) * ia) << 16));
  dst = rb | ((ga & 0xffu) << 8) | ((a + (ga >> 16)) << 24);
}

inline void BlendTinted(uint32_t& dst, uint32_t texel, const Tint& t) {
  if ((texel >> 24) == 0) return;
  Blend(dst, Mul(texel & 0xff, t.r), Mul((texel >> 8) & 0xff, t.g), Mul((texel >> 16) & 0xff, t.b),
        Mul(texel >> 24, t.a));
}

// A texel drawn untinted: opaque ones replace the pixel.
inline void BlendPlain(uint32_t& dst, uint32_t texel) {
  uint32_t a = texel >> 24;
  if (a == 0) return;
  if (a == 255) {
    dst = texel;
    return;
  }
  Blend(dst, texel & 0xff, (texel >> 8) & 0xff, (texel >> 16) & 0xff, a);
}

// Reads texels of one quad, never outside the texels its coordinates span (a sprite in an atlas
// must not pick up its neighbours).
struct Sampler {
  const Texture* tex = nullptr;
  const uint32_t* pixels = nullptr;
  size_t stride = 0;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  float w = 1, h = 1;

  Sampler(const Texture* t, const Vec2 uv[4]) : tex(t) {
    if (!t || t->width <= 0 || t->height <= 0) {
      tex = nullptr;
      return;
    }
    pixels = t->pixels.data();
    stride = size_t(t->width);
    w = float(t->width);
    h = float(t->height);
    float u0 = uv[0].x, u1 = uv[0].x, v0 = uv[0].y, v1 = uv[0].y;
    for (int i = 1; i < 4; ++i) {
      u0 = std::min(u0, uv[i].x), u1 = std::max(u1, uv[i].x);
      v0 = std::min(v0, uv[i].y), v1 = std::max(v1, uv[i].y);
    }
    constexpr float eps = 1e-4f;
    minX = std::clamp(int(std::floor(u0 * w + eps)), 0, t->width - 1);
    maxX = std::clamp(int(std::ceil(u1 * w - eps)) - 1, minX, t->width - 1);
    minY = std::clamp(int(std::floor((1 - v1) * h + eps)), 0, t->height - 1);
    maxY = std::clamp(int(std::ceil((1 - v0) * h - eps)) - 1, minY, t->height - 1);
  }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * stride + size_t(x)]; }
  uint32_t OrClear(int x, int y) const {
    return x < minX || x > maxX || y < minY || y > maxY ? 0u : At(x, y);
  }
  bool IsShape(int x, int y) const { return (OrClear(x, y) >> 24) >= kOpaque; }
  // Whether an outline pixel lies on texel (x, y): a texel outside the shape next to one inside.
  bool OutlineAt(int x, int y) const {
    return (OrClear(x, y) >> 24) < kOpaque &&
           (IsShape(x - 1, y) || IsShape(x + 1, y) || IsShape(x, y - 1) || IsShape(x, y + 1));
  }
};

// ---- Span painters ----------------------------------------------------------------------------
// Each paints the pixels from..to of one row; texel coordinates come in 16.16 fixed point (x
// right, y down from the top row) for the first pixel and step by (dfx, dfy) per pixel. One
// painter per kind of quad keeps the per-pixel loop free of decisions that hold for a whole quad.
// Painters copy what they read into locals first: the compiler must otherwise assume that every
// store into the target may change their members, and reload them for each pixel.

struct SolidSpan {
  uint32_t r, g, b, a;
  explicit SolidSpan(const Tint& t)
      : r(Mul(255, t.r)), g(Mul(255, t.g)), b(Mul(255, t.b)), a(Mul(255, t.a)) {}
  void operator()(uint32_t* line, int64_t from, int64_t to, int64_t, int64_t, int64_t,
                  int64_t) const {
    const uint32_t cr = r, cg = g, cb = b, ca = a;
    if (ca >= 255) {
      std::fill(line + from, line + to + 1, cr | (cg << 8) | (cb << 16) | 0xff000000u);
      return;
    }
    for (int64_t x = from; x <= to; ++x) Blend(line[x], cr, cg, cb, ca);
  }
};

// Where a painter reads texels: the texture itself, or a copy of the quad's own texels made for
// one draw, whose first texel is (originX, originY) of the texture.
struct Texels {
  const uint32_t* pixels = nullptr;
  size_t stride = 0;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;  // the quad's texels, in texture coordinates
  int originX = 0, originY = 0;

  static Texels Of(const Sampler& s) {
    return {s.pixels, s.stride, s.minX, s.minY, s.maxX, s.maxY, 0, 0};
  }
  int ClampX(int x) const { return std::clamp(x, minX, maxX); }
  int ClampY(int y) const { return std::clamp(y, minY, maxY); }
  const uint32_t* Row(int y) const { return pixels + size_t(y - originY) * stride; }
  uint32_t At(int x, int y) const { return Row(y)[size_t(x - originX)]; }
};

// A texel with the tint applied, as BlendTinted would apply it; blending the result plainly
// gives the same pixel, so a quad's texels can be tinted once instead of once per pixel. Clear
// texels stay clear (whatever their colour, neither blend draws them).
inline uint32_t Tinted(uint32_t texel, const Tint& t) {
  if ((texel >> 24) == 0) return 0;
  return Mul(texel & 0xff, t.r) | (Mul((texel >> 8) & 0xff, t.g) << 8) |
         (Mul((texel >> 16) & 0xff, t.b) << 16) | (Mul(texel >> 24, t.a) << 24);
}

// The luminance of a texel (Rec. 601 weights in 1/256ths), alpha kept.
inline uint32_t Grey(uint32_t texel) {
  const uint32_t y =
      ((texel & 0xff) * 77 + ((texel >> 8) & 0xff) * 150 + ((texel >> 16) & 0xff) * 29 + 128) >> 8;
  return y | (y << 8) | (y << 16) | (texel & 0xff000000u);
}

inline Color Grey(Color c) {
  const float y = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
  return {y, y, y, c.a};
}

struct PlainBlend {
  void operator()(uint32_t& dst, uint32_t texel) const { BlendPlain(dst, texel); }
};
struct TintedBlend {
  Tint tint;
  void operator()(uint32_t& dst, uint32_t texel) const { BlendTinted(dst, texel, tint); }
};

// Whether a span reads only texels in lo..hi along one axis: the texel coordinate is linear along
// the span, so its two ends bound it. Spans inside the quad's texels, nearly all of them, then
// read without clamping.
inline bool Within(int64_t f, int64_t df, int64_t steps, int lo, int hi) {
  int64_t a = f >> 16, b = (f + df * steps) >> 16;
  return std::min(a, b) >= lo && std::max(a, b) <= hi;
}

template <class Blender>
struct NearestSpan {
  Texels texels;
  Blender blend;
  void operator()(uint32_t* line, int64_t from, int64_t to, int64_t fx, int64_t fy, int64_t dfx,
                  int64_t dfy) const {
    const Texels t = texels;
    const Blender put = blend;
    if (Within(fx, dfx, to - from, t.minX, t.maxX) && Within(fy, dfy, to - from, t.minY, t.maxY)) {
      // Relative to the first texel held, which takes a whole number of texels off each side.
      fx -= int64_t(t.originX) << 16, fy -= int64_t(t.originY) << 16;
      const uint32_t* texel = t.pixels;
      const size_t stride = t.stride;
      if (dfy == 0) {
        // Upright quads read one texel row for the whole span.
        const uint32_t* row = texel + size_t(fy >> 16) * stride;
        for (int64_t x = from; x <= to; ++x, fx += dfx) put(line[x], row[size_t(fx >> 16)]);
      } else {
        for (int64_t x = from; x <= to; ++x, fx += dfx, fy += dfy)
          put(line[x], texel[size_t(fy >> 16) * stride + size_t(fx >> 16)]);
      }
      return;
    }
    for (int64_t x = from; x <= to; ++x, fx += dfx, fy += dfy)
      put(line[x], t.At(t.ClampX(int(fx >> 16)), t.ClampY(int(fy >> 16))));
  }
};

template <class Blender>
struct BilinearSpan {
  Texels texels;
  Blender blend;
  void operator()(uint32_t* line, int64_t from, int64_t to, int64_t fx, int64_t fy, int64_t dfx,
                  int64_t dfy) const {
    const Texels t = texels;
    const Blender put = blend;
    // Texel coordinates less half a texel: the sample lies between four texel centres.
    int64_t gx = fx - 32768, gy = fy - 32768;
    if (Within(gx, dfx, to - from, t.minX, t.maxX - 1) &&
        Within(gy, dfy, to - from, t.minY, t.maxY - 1)) {
      // All four texels of every pixel lie inside the quad's own.
      const int64_t ox = int64_t(t.originX) << 16, oy = int64_t(t.originY) << 16;
      const size_t stride = t.stride;
      for (int64_t x = from; x <= to; ++x, gx += dfx, gy += dfy) {
        const uint32_t* top = t.pixels + size_t((gy - oy) >> 16) * stride + size_t((gx - ox) >> 16);
        Sample(line[x], top[0], top[1], top[stride], top[stride + 1], gx, gy, put);
      }
      return;
    }
    for (int64_t x = from; x <= to; ++x, gx += dfx, gy += dfy) {
      int x0 = int(gx >> 16), y0 = int(gy >> 16);
      const uint32_t* top = t.Row(t.ClampY(y0));
      const uint32_t* bottom = t.Row(t.ClampY(y0 + 1));
      size_t left = size_t(t.ClampX(x0) - t.originX), right = size_t(t.ClampX(x0 + 1) - t.originX);
      Sample(line[x], top[left], top[right], bottom[left], bottom[right], gx, gy, put);
    }
  }
  static void Sample(uint32_t& dst, uint32_t a, uint32_t b, uint32_t c, uint32_t d, int64_t gx,
                     int64_t gy, const Blender& put) {
    // Four clear texels blend to nothing, four equal ones to themselves (the weights sum to one
    // exactly): the empty and solid insides of text skip the arithmetic.
    if (((a | b | c | d) >> 24) == 0) return;
    uint32_t texel = a;
    if (a != b || a != c || a != d)
      texel = Mix(a, b, c, d, uint32_t((gx >> 8) & 0xff), uint32_t((gy >> 8) & 0xff));
    put(dst, texel);
  }
  static uint32_t Mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t ax, uint32_t ay) {
    uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) {
      uint32_t top = ((a >> s) & 0xff) * (256 - ax) + ((b >> s) & 0xff) * ax;
      uint32_t bot = ((c >> s) & 0xff) * (256 - ax) + ((d >> s) & 0xff) * ax;
      out |= (((top * (256 - ay) + bot * ay) + (1u << 15)) >> 16) << s;
    }
    return out;
  }
};

// The tinted texels of an outlined quad and a one-texel ring around them, each with whether the
// outline is drawn there: worked out once per quad rather than from five reads per pixel.
struct OutlineMap {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  const uint32_t* texels = nullptr;
  const uint8_t* outline = nullptr;

  OutlineMap() = default;
  OutlineMap(const Sampler& s, const Tint& tint, std::vector<uint32_t>& texelStore,
             std::vector<uint8_t>& outlineStore)
      : x0(s.minX - 1), y0(s.minY - 1), w(s.maxX - s.minX + 3), h(s.maxY - s.minY + 3) {
    texelStore.resize(size_t(w) * size_t(h));
    outlineStore.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        size_t i = size_t(y) * size_t(w) + size_t(x);
        texelStore[i] = Tinted(s.OrClear(x0 + x, y0 + y), tint);
        outlineStore[i] = s.OutlineAt(x0 + x, y0 + y) ? 1 : 0;
      }
    texels = texelStore.data();
    outline = outlineStore.data();
  }
};

// Outlined quads read texels without clamping: past the sprite's texels lies the ring where the
// outline goes, and beyond it nothing.
template <bool kMapped>
struct OutlineSpan {
  const Sampler* sampler;
  OutlineMap map;
  Tint tint;
  uint32_t outR, outG, outB, outA;
  void operator()(uint32_t* line, int64_t from, int64_t to, int64_t fx, int64_t fy, int64_t dfx,
                  int64_t dfy) const {
    const OutlineMap m = map;
    const Tint t = tint;
    const uint32_t r = outR, g = outG, b = outB, a = outA;
    for (int64_t x = from; x <= to; ++x, fx += dfx, fy += dfy) {
      int tx = int(fx >> 16), ty = int(fy >> 16);
      if constexpr (kMapped) {
        uint32_t mx = uint32_t(tx - m.x0), my = uint32_t(ty - m.y0);
        if (mx >= uint32_t(m.w) || my >= uint32_t(m.h)) continue;
        size_t i = size_t(my) * size_t(m.w) + mx;
        if (m.outline[i]) Blend(line[x], r, g, b, a);
        BlendPlain(line[x], m.texels[i]);
      } else {
        if (sampler->OutlineAt(tx, ty)) Blend(line[x], r, g, b, a);
        BlendTinted(line[x], sampler->OrClear(tx, ty), t);
      }
    }
  }
};

// ---- Coverage ---------------------------------------------------------------------------------

struct Bounds {
  int px0, py0, px1, py1;  // inclusive pixel bounds to touch
  bool invert = false;
  int ix0 = 0, iy0 = 0, ix1 = -1, iy1 = -1;  // pixels excluded when inverted
  // A round cut: of the rows iy0..iy1, only the pixels whose centres lie inside the ellipse of
  // centre (ecx, ecy) and radii (erx, ery) are excluded.
  bool round = false;
  double ecx = 0, ecy = 0, erx = 0, ery = 0;
  int ry0 = 0, ry1 = -1;  // the rows painted now: a band of the target, or all of it
  int dx0 = 0, dx1 = -1;  // the columns painted now: a region of the target, or all of it
};

// The columns of row y whose pixel centres lie inside a round cut; none (from > to) when the row
// misses the ellipse.
void RoundCut(const Bounds& c, int64_t y, int64_t& from, int64_t& to) {
  from = 1, to = 0;
  if (c.erx <= 0 || c.ery <= 0) return;
  const double dy = (double(y) + 0.5 - c.ecy) / c.ery;
  const double q = 1.0 - dy * dy;
  if (q < 0) return;
  const double half = c.erx * std::sqrt(q);
  from = int64_t(std::ceil(c.ecx - half - 0.5));
  to = int64_t(std::floor(c.ecx + half - 0.5));
}

template <class Paint>
void Triangle(Texture& target, const Bounds& c, const Paint& paint, double texW, double texH, P v0,
              P v1, P v2, Vec2 t0, Vec2 t1, Vec2 t2) {
  int64_t area = Edge(v0, v1, v2);
  if (area == 0) return;
  if (area < 0) {
    std::swap(v1, v2);
    std::swap(t1, t2);
    area = -area;
  }
  int64_t minX = std::min({v0.x, v1.x, v2.x}), maxX = std::max({v0.x, v1.x, v2.x});
  int64_t minY = std::min({v0.y, v1.y, v2.y}), maxY = std::max({v0.y, v1.y, v2.y});
  int64_t x0 = std::max<int64_t>(c.px0, CeilDiv(minX - kHalf, kOne));
  int64_t x1 = std::min<int64_t>(c.px1, FloorDiv(maxX - kHalf, kOne));
  int64_t y0 = std::max<int64_t>(c.py0, CeilDiv(minY - kHalf, kOne));
  int64_t y1 = std::min<int64_t>(c.py1, FloorDiv(maxY - kHalf, kOne));
  if (x0 > x1 || y0 > y1 || y1 < c.ry0 || y0 > c.ry1 || x1 < c.dx0 || x0 > c.dx1) return;

  // Edge k is opposite vertex k; its value is that vertex's barycentric weight times the area.
  const P v[3] = {v0, v1, v2};
  int64_t stepX[3], stepY[3], edge[3], row[3];
  FloorWalk bound[3];
  P start{x0 * kOne + kHalf, y0 * kOne + kHalf};
  for (int k = 0; k < 3; ++k) {
    P a = v[(k + 1) % 3], b = v[(k + 2) % 3];
    stepX[k] = -(b.y - a.y) * kOne;
    stepY[k] = (b.x - a.x) * kOne;
    edge[k] = Edge(a, b, start);
    row[k] = edge[k] + (TopLeft(a, b) ? 0 : -1);  // biased: the pixel is inside where >= 0
    if (stepX[k] != 0) bound[k] = FloorWalk(row[k], std::abs(stepX[k]), stepY[k]);
  }
  double inv = 1.0 / double(area);
  auto lerp = [&](double w0, double w1, double w2, float a, float b, float d) {
    return (w0 * a + w1 * b + w2 * d) * inv;
  };
  double uRow = lerp(double(edge[0]), double(edge[1]), double(edge[2]), t0.x, t1.x, t2.x);
  double vRow = lerp(double(edge[0]), double(edge[1]), double(edge[2]), t0.y, t1.y, t2.y);
  double duX = lerp(double(stepX[0]), double(stepX[1]), double(stepX[2]), t0.x, t1.x, t2.x);
  double dvX = lerp(double(stepX[0]), double(stepX[1]), double(stepX[2]), t0.y, t1.y, t2.y);
  double duY = lerp(double(stepY[0]), double(stepY[1]), double(stepY[2]), t0.x, t1.x, t2.x);
  double dvY = lerp(double(stepY[0]), double(stepY[1]), double(stepY[2]), t0.y, t1.y, t2.y);
  // Texel coordinates step in fixed point along a row; the error over a row of a few thousand
  // pixels stays far below a texel.
  const int64_t dfx = RoundHalfAway(duX * texW * 65536.0);
  const int64_t dfy = RoundHalfAway(-dvX * texH * 65536.0);
  const bool cutsRows = c.invert && c.ix0 <= c.ix1;

  // A band paints only its own rows but steps from the triangle's first row all the same, so its
  // texel coordinates come out the same to the last bit as when the whole triangle is drawn.
  int64_t first = y0;
  if (c.ry0 > y0) {
    first = c.ry0;
    for (int k = 0; k < 3; ++k) {
      row[k] += stepY[k] * (first - y0);
      if (stepX[k] != 0) bound[k] = FloorWalk(row[k], std::abs(stepX[k]), stepY[k]);
    }
    for (int64_t y = y0; y < first; ++y) uRow += duY, vRow += dvY;
  }
  const int64_t last = std::min<int64_t>(y1, c.ry1);

  uint32_t* pixels = target.pixels.data();
  const size_t stride = size_t(target.width);
  for (int64_t y = first; y <= last; ++y) {
    // The pixels of this row inside all three edges form one span: each biased edge value is
    // linear in x, so each edge bounds the span on one side. An edge whose value grows with x
    // starts the span at x0 + ceil(-value / stepX), one whose value falls ends it at
    // x0 + floor(value / -stepX).
    int64_t from = x0, to = x1;
    for (int k = 0; k < 3; ++k) {
      if (stepX[k] == 0) {
        if (row[k] < 0) from = to + 1;
      } else if (stepX[k] > 0) {
        from = std::max(from, x0 - bound[k].q);
      } else {
        to = std::min(to, x0 + bound[k].q);
      }
      row[k] += stepY[k];
      bound[k].Next();
    }
    int64_t fx = 0, fy = 0;
    if (from <= to) {
      double u = uRow + duX * double(from - x0), vv = vRow + dvX * double(from - x0);
      fx = RoundHalfAway(u * texW * 65536.0), fy = RoundHalfAway((1.0 - vv) * texH * 65536.0);
      // A region cuts the span where the whole row would be, stepping on from its first pixel,
      // so the texels come out the same to the last bit as when the whole span is painted.
      if (from < c.dx0) {
        const int64_t skip = int64_t(c.dx0) - from;
        fx += dfx * skip, fy += dfy * skip, from = c.dx0;
      }
      to = std::min<int64_t>(to, c.dx1);
    }
    if (from <= to) {
      uint32_t* line = pixels + size_t(y) * stride;
      int64_t cut0 = c.ix0, cut1 = c.ix1;
      if (cutsRows && c.round && y >= c.iy0 && y <= c.iy1) RoundCut(c, y, cut0, cut1);
      if (cutsRows && y >= c.iy0 && y <= c.iy1 && cut0 <= cut1 && from <= cut1 && to >= cut0) {
        // An inverted clip takes a piece out of the row: paint what lies either side of it.
        if (from < cut0) paint(line, from, cut0 - 1, fx, fy, dfx, dfy);
        if (to > cut1) {
          int64_t skip = cut1 + 1 - from;
          paint(line, cut1 + 1, to, fx + dfx * skip, fy + dfy * skip, dfx, dfy);
        }
      } else {
        paint(line, from, to, fx, fy, dfx, dfy);
      }
    }
    uRow += duY, vRow += dvY;
  }
}

template <class Paint>
void Quad(Texture& target, const Bounds& c, const Paint& paint, const Sampler& s, const P p[4],
          const Vec2 uv[4]) {
  const double texW = s.tex ? double(s.w) : 1.0;
  const double texH = s.tex ? double(s.h) : 1.0;
  Triangle(target, c, paint, texW, texH, p[0], p[1], p[2], uv[0], uv[1], uv[2]);
  Triangle(target, c, paint, texW, texH, p[0], p[2], p[3], uv[0], uv[2], uv[3]);
}

bool Finite(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kMaxCoord &&
         std::fabs(p.y) < kMaxCoord;
}

// Grows an outlined quad by one texel on every side, so the outline can lie outside the sprite.
void GrowByTexel(DeviceQuad& q) {
  if (!q.texture) return;
  float tw = std::fabs(q.uv[1].x - q.uv[0].x) * float(q.texture->width);
  float th = std::fabs(q.uv[3].y - q.uv[0].y) * float(q.texture->height);
  if (tw < 1e-3f || th < 1e-3f) return;
  Vec2 ex = (q.corners[1] - q.corners[0]) / tw, ey = (q.corners[3] - q.corners[0]) / th;
  Vec2 eu = (q.uv[1] - q.uv[0]) / tw, ev = (q.uv[3] - q.uv[0]) / th;
  const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    q.corners[i] += ex * sx[i] + ey * sy[i];
    q.uv[i] += eu * sx[i] + ev * sy[i];
  }
}

int PixelFrom(float edge) { return int(std::ceil(double(edge) - 0.5)); }

// The quad's texels, tinted, in `store`.
Texels TintedCopy(const Sampler& s, const Tint& tint, std::vector<uint32_t>& store) {
  const int w = s.maxX - s.minX + 1, h = s.maxY - s.minY + 1;
  store.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const uint32_t* from = &s.pixels[size_t(s.minY + y) * s.stride + size_t(s.minX)];
    uint32_t* to = &store[size_t(y) * size_t(w)];
    for (int x = 0; x < w; ++x) to[x] = Tinted(from[x], tint);
  }
  return {store.data(), size_t(w), s.minX, s.minY, s.maxX, s.maxY, s.minX, s.minY};
}

// The quad's texels, tinted and then turned grey, in `store`.
Texels GreyCopy(const Sampler& s, const Tint& tint, std::vector<uint32_t>& store) {
  Texels t = TintedCopy(s, tint, store);
  for (uint32_t& texel : store) texel = Grey(texel);
  return t;
}

// Pixels a quad may touch now: its bounding box, clipped to the target and to the rows and
// columns painted.
double CoveredPixels(const P p[4], const Bounds& c) {
  int64_t x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < 4; ++i)
    x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x), y0 = std::min(y0, p[i].y),
    y1 = std::max(y1, p[i].y);
  const int left = std::max(c.px0, c.dx0), right = std::min(c.px1, c.dx1);
  const int top = std::max(c.py0, c.ry0), bottom = std::min(c.py1, c.ry1);
  double w =
      std::min<double>(double(x1) / kOne, right + 1) - std::max<double>(double(x0) / kOne, left);
  double h =
      std::min<double>(double(y1) / kOne, bottom + 1) - std::max<double>(double(y0) / kOne, top);
  return w > 0 && h > 0 ? (w + 1) * (h + 1) : 0;
}

// A quad checked and placed on the target: what every band of rows that it touches shares.
struct Placed {
  const DeviceQuad* quad = nullptr;
  Vec2 uv[4];  // grown with the corners when outlined
  P p[4];      // corners on the coverage grid
  Bounds c{};
  bool outline = false;
  Tint tint;
  int rowMin = 0, rowMax = -1;  // the rows it may touch
  int colMin = 0, colMax = -1;  // the columns it may touch
};

// False when the quad draws nothing.
bool Place(const DeviceQuad& quad, int width, int height, Placed& out) {
  if (width <= 0 || height <= 0) return false;
  for (const Vec2& p : quad.corners)
    if (!Finite(p)) return false;
  Bounds& c = out.c;
  c = Bounds{};
  c.px0 = 0, c.py0 = 0, c.px1 = width - 1, c.py1 = height - 1;
  if (quad.hasClip) {
    int cx0 = PixelFrom(quad.clip.x), cx1 = PixelFrom(quad.clip.x + quad.clip.width) - 1;
    int cy0 = PixelFrom(quad.clip.y), cy1 = PixelFrom(quad.clip.y + quad.clip.height) - 1;
    if (quad.clipInvert) {
      c.invert = true;
      c.ix0 = cx0, c.ix1 = cx1, c.iy0 = cy0, c.iy1 = cy1;
    } else {
      c.px0 = std::max(c.px0, cx0), c.px1 = std::min(c.px1, cx1);
      c.py0 = std::max(c.py0, cy0), c.py1 = std::min(c.py1, cy1);
      if (c.px0 > c.px1 || c.py0 > c.py1) return false;
    }
  }
  if (quad.hasHole) {
    c.invert = true;
    c.ix0 = PixelFrom(quad.hole.x), c.ix1 = PixelFrom(quad.hole.x + quad.hole.width) - 1;
    c.iy0 = PixelFrom(quad.hole.y), c.iy1 = PixelFrom(quad.hole.y + quad.hole.height) - 1;
    c.round = quad.holeRound;
    c.erx = double(quad.hole.width) * 0.5, c.ery = double(quad.hole.height) * 0.5;
    c.ecx = double(quad.hole.x) + c.erx, c.ecy = double(quad.hole.y) + c.ery;
  }
  c.ry0 = c.py0, c.ry1 = c.py1;
  c.dx0 = c.px0, c.dx1 = c.px1;
  // An outline grows the geometry, not the texels read.
  DeviceQuad q = quad;
  out.quad = &quad;
  out.outline = quad.outline && quad.texture && quad.texture->width > 0 && quad.texture->height > 0;
  if (out.outline) GrowByTexel(q);
  out.tint = Tint(quad.greyscale && !quad.texture ? Grey(quad.color) : quad.color);
  if (out.tint.a == 0 && !out.outline) return false;
  int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    out.uv[i] = q.uv[i];
    out.p[i] = {std::llround(double(q.corners[i].x) * kOne),
                std::llround(double(q.corners[i].y) * kOne)};
    minX = i == 0 ? out.p[i].x : std::min(minX, out.p[i].x);
    maxX = i == 0 ? out.p[i].x : std::max(maxX, out.p[i].x);
    minY = i == 0 ? out.p[i].y : std::min(minY, out.p[i].y);
    maxY = i == 0 ? out.p[i].y : std::max(maxY, out.p[i].y);
  }
  // Each triangle's pixels lie within these, as Triangle works them out.
  out.rowMin = int(std::max<int64_t>(c.py0, CeilDiv(minY - kHalf, kOne)));
  out.rowMax = int(std::min<int64_t>(c.py1, FloorDiv(maxY - kHalf, kOne)));
  out.colMin = int(std::max<int64_t>(c.px0, CeilDiv(minX - kHalf, kOne)));
  out.colMax = int(std::min<int64_t>(c.px1, FloorDiv(maxX - kHalf, kOne)));
  return out.rowMin <= out.rowMax && out.colMin <= out.colMax;
}

// Draws what lies in rows rowFrom..rowTo and columns colFrom..colTo of a placed quad.
void DrawRows(Texture& target, const Placed& placed, int rowFrom, int rowTo, int colFrom, int colTo,
              std::vector<uint32_t>& texelScratch, std::vector<uint8_t>& outlineScratch) {
  if (rowFrom > placed.rowMax || rowTo < placed.rowMin || colFrom > placed.colMax ||
      colTo < placed.colMin)
    return;
  const DeviceQuad& quad = *placed.quad;
  Bounds c = placed.c;
  c.ry0 = std::max(c.ry0, rowFrom), c.ry1 = std::min(c.ry1, rowTo);
  c.dx0 = std::max(c.dx0, colFrom), c.dx1 = std::min(c.dx1, colTo);
  const P* p = placed.p;
  const Vec2* uv = placed.uv;
  const Tint& tint = placed.tint;
  // The sampler spans the quad's own texels.
  Sampler sampler(quad.texture, quad.uv);
  // Copies of the quad's texels pay off unless it shows far fewer pixels than it has texels.
  const double texels = sampler.tex ? double(sampler.maxX - sampler.minX + 3) *
                                          double(sampler.maxY - sampler.minY + 3)
                                    : 0;
  const bool copyTexels = texels <= CoveredPixels(p, c) * 2 + 256;
  if (!sampler.tex) {
    Quad(target, c, SolidSpan(tint), sampler, p, uv);
  } else if (quad.greyscale && !placed.outline) {
    const Texels grey = GreyCopy(sampler, tint, texelScratch);
    if (sampler.tex->filterMode == FilterMode::Bilinear)
      Quad(target, c, BilinearSpan<PlainBlend>{grey, {}}, sampler, p, uv);
    else
      Quad(target, c, NearestSpan<PlainBlend>{grey, {}}, sampler, p, uv);
  } else if (placed.outline) {
    uint32_t packed = Texture::Pack(quad.outlineColor);
    uint32_t r = packed & 0xff, g = (packed >> 8) & 0xff, b = (packed >> 16) & 0xff,
             a = packed >> 24;
    if (copyTexels) {
      OutlineMap map(sampler, tint, texelScratch, outlineScratch);
      Quad(target, c, OutlineSpan<true>{&sampler, map, tint, r, g, b, a}, sampler, p, uv);
    } else {
      Quad(target, c, OutlineSpan<false>{&sampler, {}, tint, r, g, b, a}, sampler, p, uv);
    }
  } else if (sampler.tex->filterMode == FilterMode::Bilinear) {
    if (tint.Identity())
      Quad(target, c, BilinearSpan<PlainBlend>{Texels::Of(sampler), {}}, sampler, p, uv);
    else
      Quad(target, c, BilinearSpan<TintedBlend>{Texels::Of(sampler), {tint}}, sampler, p, uv);
  } else if (tint.Identity()) {
    Quad(target, c, NearestSpan<PlainBlend>{Texels::Of(sampler), {}}, sampler, p, uv);
  } else if (copyTexels) {
    Quad(target, c, NearestSpan<PlainBlend>{TintedCopy(sampler, tint, texelScratch), {}}, sampler,
         p, uv);
  } else {
    Quad(target, c, NearestSpan<TintedBlend>{Texels::Of(sampler), {tint}}, sampler, p, uv);
  }
}
}  // namespace

// A fixed set of helper threads that, with the calling thread, run the items of one job at a
// time. Each participant has its own scratch.
class SoftwareRasterizer::Workers {
 public:
  explicit Workers(int helpers) : scratch_(size_t(helpers) + 1) {
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this, i] { Loop(i + 1); });
  }
  ~Workers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  /// Runs item(i, scratch) for every i in [0, count) and returns once all are done.
  void Run(int count, const std::function<void(int, Scratch&)>& item) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      item_ = &item;
      count_ = count;
      next_ = 0;
      busy_ = int(threads_.size());
      ++generation_;
    }
    wake_.notify_all();
    Work(scratch_[0]);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    item_ = nullptr;
  }

 private:
  void Work(Scratch& scratch) {
    for (int i = next_++; i < count_; i = next_++) (*item_)(i, scratch);
  }
  void Loop(int id) {
    uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
      }
      Work(scratch_[size_t(id)]);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        --busy_;
      }
      done_.notify_one();
    }
  }

  std::vector<Scratch> scratch_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int, Scratch&)>* item_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;
  uint64_t generation_ = 0;
  bool stop_ = false;
};

SoftwareRasterizer::SoftwareRasterizer() = default;
SoftwareRasterizer::~SoftwareRasterizer() = default;

void SoftwareRasterizer::Resize(int w, int h) {
  if (w == target_.width && h == target_.height) return;
  target_.width = std::max(w, 0);
  target_.height = std::max(h, 0);
  target_.pixels.assign(size_t(target_.width) * size_t(target_.height), 0u);
  ++target_.version;
}

void SoftwareRasterizer::Clear(Color c) {
  std::fill(target_.pixels.begin(), target_.pixels.end(), Texture::Pack(c));
  ++target_.version;
}

void SoftwareRasterizer::Draw(const DeviceQuad& quad) {
  Placed placed;
  if (!Place(quad, target_.width, target_.height, placed)) return;
  DrawRows(target_, placed, 0, target_.height - 1, 0, target_.width - 1, scratch_.texels,
           scratch_.outline);
  ++target_.version;
}

bool SoftwareRasterizer::Footprint(const DeviceQuad& quad, int w, int h, PixelRect& out) {
  Placed placed;
  if (!Place(quad, w, h, placed)) return false;
  out = {placed.colMin, placed.rowMin, placed.colMax - placed.colMin + 1,
         placed.rowMax - placed.rowMin + 1};
  return true;
}

void SoftwareRasterizer::DrawFrame(Color background, const std::vector<DeviceQuad>& quads) {
  DrawRegions(background, quads, {{0, 0, target_.width, target_.height}});
}

void SoftwareRasterizer::DrawRegions(Color background, const std::vector<DeviceQuad>& quads,
                                     const std::vector<PixelRect>& regions) {
  const uint32_t clear = Texture::Pack(background);
  const int w = target_.width, h = target_.height;
  // Each region in bands of rows: the items that threads share out.
  struct Piece {
    int x0, x1, y0, y1;
  };
  std::vector<Piece> pieces;
  int64_t pixels = 0;
  for (const PixelRect& r : regions) {
    const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, w) - 1;
    const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, h) - 1;
    if (x0 > x1 || y0 > y1) continue;
    pixels += int64_t(x1 - x0 + 1) * (y1 - y0 + 1);
    // Bands start on multiples of kBandRows, as a whole frame's do.
    for (int y = y0; y <= y1; y = (y / kBandRows + 1) * kBandRows)
      pieces.push_back({x0, x1, y, std::min(y1, (y / kBandRows + 1) * kBandRows - 1)});
  }
  if (pieces.empty()) return;
  std::vector<Placed> placed;
  placed.reserve(quads.size());
  // A quad that shows the target itself reads pixels that other bands are drawing.
  bool readsTarget = false;
  for (const DeviceQuad& q : quads) {
    Placed p;
    if (Place(q, w, h, p)) placed.push_back(p);
    readsTarget = readsTarget || q.texture == &target_;
  }
  // A piece clears its pixels and draws everything over them while they are still in the cache.
  auto draw = [&](const Piece& piece, Scratch& scratch) {
    for (int y = piece.y0; y <= piece.y1; ++y) {
      uint32_t* row = target_.pixels.data() + ptrdiff_t(y) * w;
      std::fill(row + piece.x0, row + piece.x1 + 1, clear);
    }
    for (const Placed& p : placed)
      DrawRows(target_, p, piece.y0, piece.y1, piece.x0, piece.x1, scratch.texels, scratch.outline);
  };
  // Small frames and regions (tests, thumbnails, a moving hand) are not worth waking threads for.
  static const unsigned cores = std::thread::hardware_concurrency();
  if (pixels < kSharedFramePixels || cores < 2 || readsTarget) {
    for (const Piece& piece : pieces) draw(piece, scratch_);
  } else {
    if (!workers_) workers_ = std::make_unique<Workers>(int(std::min(cores, kMaxThreads)) - 1);
    workers_->Run(int(pieces.size()),
                  [&](int i, Scratch& scratch) { draw(pieces[size_t(i)], scratch); });
  }
  ++target_.version;
}

}  // namespace engine
