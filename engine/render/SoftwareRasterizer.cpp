#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// Sub-pixel precision of the coverage grid: 1/256 pixel. Corner products stay far inside int64
// for any quad within kMaxCoord pixels of the target.
constexpr int64_t kOne = 256;
constexpr int64_t kHalf = 128;
constexpr float kMaxCoord = float(1 << 22);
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

uint32_t TintChannel(float c) {
  if (!(c > 0)) return 0;
  return uint32_t(std::min(std::lround(double(c) * 256.0), 1L << 20));
}

struct Tint {
  uint32_t r = 0, g = 0, b = 0, a = 0;
  Tint() = default;
  explicit Tint(Color c)
      : r(TintChannel(c.r)), g(TintChannel(c.g)), b(TintChannel(c.b)), a(TintChannel(c.a)) {}
};

inline uint32_t Mul(uint32_t texel, uint32_t tint) {
  return std::min<uint32_t>(255, (texel * tint + 128) >> 8);
}

// x / 255 rounded to nearest, exact for every x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline void Blend(uint32_t& dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 0) return;
  if (a >= 255) {
    dst = r | (g << 8) | (b << 16) | 0xff000000u;
    return;
  }
  uint32_t ia = 255 - a;
  uint32_t dr = dst & 0xff, dg = (dst >> 8) & 0xff, db = (dst >> 16) & 0xff, da = dst >> 24;
  dr = Div255(r * a + dr * ia);
  dg = Div255(g * a + dg * ia);
  db = Div255(b * a + db * ia);
  da = a + Div255(da * ia);
  dst = dr | (dg << 8) | (db << 16) | (da << 24);
}

inline void BlendTinted(uint32_t& dst, uint32_t texel, const Tint& t) {
  if ((texel >> 24) == 0) return;
  Blend(dst, Mul(texel & 0xff, t.r), Mul((texel >> 8) & 0xff, t.g), Mul((texel >> 16) & 0xff, t.b),
        Mul(texel >> 24, t.a));
}

// Reads texels of one quad, never outside the texels its coordinates span (a sprite in an atlas
// must not pick up its neighbours).
struct Sampler {
  const Texture* tex = nullptr;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  float w = 1, h = 1;

  Sampler(const Texture* t, const Vec2 uv[4]) : tex(t) {
    if (!t || t->width <= 0 || t->height <= 0) {
      tex = nullptr;
      return;
    }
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
  uint32_t At(int x, int y) const {
    return tex->pixels[size_t(y) * size_t(tex->width) + size_t(x)];
  }
  uint32_t Clamped(int x, int y) const {
    return At(std::clamp(x, minX, maxX), std::clamp(y, minY, maxY));
  }
  uint32_t OrClear(int x, int y) const {
    return x < minX || x > maxX || y < minY || y > maxY ? 0u : At(x, y);
  }
  // Texel coordinates come in 16.16 fixed point (x right, y down from the top row).
  uint32_t Nearest(int64_t fx, int64_t fy) const { return Clamped(int(fx >> 16), int(fy >> 16)); }
  uint32_t Bilinear(int64_t fx, int64_t fy) const {
    int64_t gx = fx - 32768, gy = fy - 32768;  // sample between texel centres
    int x0 = int(gx >> 16), y0 = int(gy >> 16);
    uint32_t ax = uint32_t((gx >> 8) & 0xff), ay = uint32_t((gy >> 8) & 0xff);
    uint32_t a = Clamped(x0, y0), b = Clamped(x0 + 1, y0), c = Clamped(x0, y0 + 1),
             d = Clamped(x0 + 1, y0 + 1);
    uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) {
      uint32_t top = ((a >> s) & 0xff) * (256 - ax) + ((b >> s) & 0xff) * ax;
      uint32_t bot = ((c >> s) & 0xff) * (256 - ax) + ((d >> s) & 0xff) * ax;
      out |= (((top * (256 - ay) + bot * ay) + (1u << 15)) >> 16) << s;
    }
    return out;
  }
  bool IsShape(int x, int y) const { return (OrClear(x, y) >> 24) >= kOpaque; }
};

struct Context {
  Texture* target;
  int px0, py0, px1, py1;  // inclusive pixel bounds to touch
  bool invert = false;
  int ix0 = 0, iy0 = 0, ix1 = -1, iy1 = -1;  // pixels excluded when inverted
  const Sampler* sampler;
  Tint tint;
  bool bilinear;
  bool outline;
  uint32_t outR, outG, outB, outA;
};

inline void Shade(const Context& c, uint32_t& dst, int64_t fx, int64_t fy) {
  const Sampler& s = *c.sampler;
  if (!s.tex) {
    Blend(dst, Mul(255, c.tint.r), Mul(255, c.tint.g), Mul(255, c.tint.b), Mul(255, c.tint.a));
    return;
  }
  if (c.outline) {
    int x = int(fx >> 16), y = int(fy >> 16);
    uint32_t texel = s.OrClear(x, y);
    if ((texel >> 24) < kOpaque &&
        (s.IsShape(x - 1, y) || s.IsShape(x + 1, y) || s.IsShape(x, y - 1) || s.IsShape(x, y + 1)))
      Blend(dst, c.outR, c.outG, c.outB, c.outA);
    BlendTinted(dst, texel, c.tint);
    return;
  }
  BlendTinted(dst, c.bilinear ? s.Bilinear(fx, fy) : s.Nearest(fx, fy), c.tint);
}

void Triangle(const Context& c, P v0, P v1, P v2, Vec2 t0, Vec2 t1, Vec2 t2) {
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
  if (x0 > x1 || y0 > y1) return;

  // Edge k is opposite vertex k; its value is that vertex's barycentric weight times the area.
  const P v[3] = {v0, v1, v2};
  int64_t stepX[3], stepY[3], row[3], bias[3];
  P start{x0 * kOne + kHalf, y0 * kOne + kHalf};
  for (int k = 0; k < 3; ++k) {
    P a = v[(k + 1) % 3], b = v[(k + 2) % 3];
    stepX[k] = -(b.y - a.y) * kOne;
    stepY[k] = (b.x - a.x) * kOne;
    row[k] = Edge(a, b, start);
    bias[k] = TopLeft(a, b) ? 0 : -1;
  }
  double inv = 1.0 / double(area);
  auto lerp = [&](double w0, double w1, double w2, float a, float b, float d) {
    return (w0 * a + w1 * b + w2 * d) * inv;
  };
  double uRow = lerp(double(row[0]), double(row[1]), double(row[2]), t0.x, t1.x, t2.x);
  double vRow = lerp(double(row[0]), double(row[1]), double(row[2]), t0.y, t1.y, t2.y);
  double duX = lerp(double(stepX[0]), double(stepX[1]), double(stepX[2]), t0.x, t1.x, t2.x);
  double dvX = lerp(double(stepX[0]), double(stepX[1]), double(stepX[2]), t0.y, t1.y, t2.y);
  double duY = lerp(double(stepY[0]), double(stepY[1]), double(stepY[2]), t0.x, t1.x, t2.x);
  double dvY = lerp(double(stepY[0]), double(stepY[1]), double(stepY[2]), t0.y, t1.y, t2.y);

  uint32_t* pixels = c.target->pixels.data();
  const size_t stride = size_t(c.target->width);
  const double texW = c.sampler->tex ? double(c.sampler->w) : 1.0;
  const double texH = c.sampler->tex ? double(c.sampler->h) : 1.0;
  for (int64_t y = y0; y <= y1; ++y) {
    // The pixels of this row inside all three edges form one span: each edge value is linear in
    // x, so each edge bounds the span on one side (value + bias >= 0).
    int64_t from = x0, to = x1;
    for (int k = 0; k < 3 && from <= to; ++k) {
      int64_t at = row[k] + bias[k];  // at x0
      if (stepX[k] == 0) {
        if (at < 0) from = to + 1;
      } else if (stepX[k] > 0) {
        if (at < 0) from = std::max(from, x0 + CeilDiv(-at, stepX[k]));
      } else {
        to = std::min(to, x0 + FloorDiv(at, -stepX[k]));
      }
    }
    uint32_t* line = pixels + size_t(y) * stride;
    bool rowExcluded = c.invert && y >= c.iy0 && y <= c.iy1;
    // Texel coordinates step in fixed point along the row; the error over a row of a few
    // thousand pixels stays far below a texel.
    double u = uRow + duX * double(from - x0), vv = vRow + dvX * double(from - x0);
    int64_t fx = std::llround(u * texW * 65536.0), fy = std::llround((1.0 - vv) * texH * 65536.0);
    const int64_t dfx = std::llround(duX * texW * 65536.0), dfy = std::llround(-dvX * texH * 65536.0);
    for (int64_t x = from; x <= to; ++x) {
      if (!(rowExcluded && x >= c.ix0 && x <= c.ix1)) Shade(c, line[x], fx, fy);
      fx += dfx, fy += dfy;
    }
    row[0] += stepY[0], row[1] += stepY[1], row[2] += stepY[2];
    uRow += duY, vRow += dvY;
  }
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
}  // namespace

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
  if (target_.width <= 0 || target_.height <= 0) return;
  for (const Vec2& p : quad.corners)
    if (!Finite(p)) return;
  Context c{};
  c.target = &target_;
  c.px0 = 0, c.py0 = 0, c.px1 = target_.width - 1, c.py1 = target_.height - 1;
  if (quad.hasClip) {
    int cx0 = PixelFrom(quad.clip.x), cx1 = PixelFrom(quad.clip.x + quad.clip.width) - 1;
    int cy0 = PixelFrom(quad.clip.y), cy1 = PixelFrom(quad.clip.y + quad.clip.height) - 1;
    if (quad.clipInvert) {
      c.invert = true;
      c.ix0 = cx0, c.ix1 = cx1, c.iy0 = cy0, c.iy1 = cy1;
    } else {
      c.px0 = std::max(c.px0, cx0), c.px1 = std::min(c.px1, cx1);
      c.py0 = std::max(c.py0, cy0), c.py1 = std::min(c.py1, cy1);
      if (c.px0 > c.px1 || c.py0 > c.py1) return;
    }
  }
  // The sampler spans the quad's own texels; an outline grows the geometry, not the texels read.
  Sampler sampler(quad.texture, quad.uv);
  DeviceQuad q = quad;
  c.outline = quad.outline && sampler.tex;
  if (c.outline) {
    GrowByTexel(q);
    uint32_t packed = Texture::Pack(quad.outlineColor);
    c.outR = packed & 0xff, c.outG = (packed >> 8) & 0xff, c.outB = (packed >> 16) & 0xff;
    c.outA = packed >> 24;
  }
  c.sampler = &sampler;
  c.tint = Tint(quad.color);
  c.bilinear = sampler.tex && sampler.tex->filterMode == FilterMode::Bilinear;
  if (c.tint.a == 0 && !c.outline) return;

  P p[4];
  for (int i = 0; i < 4; ++i)
    p[i] = {std::llround(double(q.corners[i].x) * kOne), std::llround(double(q.corners[i].y) * kOne)};
  Triangle(c, p[0], p[1], p[2], q.uv[0], q.uv[1], q.uv[2]);
  Triangle(c, p[0], p[2], p[3], q.uv[0], q.uv[2], q.uv[3]);
  ++target_.version;
}

}  // namespace engine
