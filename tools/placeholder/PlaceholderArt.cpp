/*
 * Draws placeholder sprites and saves pictures as PNG files. Draw hashes the name to choose shape
 * and colours, samples two nested outlines of the shape for edge and fill, and then has DrawLabel
 * put the text on top. Painting goes through Blend, which works on straight-alpha pixels, so the
 * order of the calls decides what covers what. Save is separate from the drawing and takes any
 * filled Picture, which is how the icon sprites are written as well. SDL2_ttf is started on first
 * need.
 */
#include "tools/placeholder/PlaceholderArt.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "tools/placeholder/NameList.h"
#include "tools/placeholder/ToolFiles.h"

namespace tools {

namespace {

constexpr float kPi = 3.14159265f;

struct Rgb {
  float r, g, b;
};

// Expects h from 0 up to 360 and s and v from 0 to 1. `c` is the spread between the strongest and
// weakest channel, `x` the middle channel and `m` the amount added to all three. For h = 60, s =
// 0.8, v = 0.3: c = 0.24, x = 0.24, m = 0.06, giving (0.3, 0.3, 0.06).
Rgb FromHsv(float h, float s, float v) {
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
  Rgb out{0, 0, 0};
  if (h < 60)
    out = {c, x, 0};
  else if (h < 120)
    out = {x, c, 0};
  else if (h < 180)
    out = {0, c, x};
  else if (h < 240)
    out = {0, x, c};
  else if (h < 300)
    out = {x, 0, c};
  else
    out = {c, 0, x};
  return {out.r + m, out.g + m, out.b + m};
}

struct Point {
  float x, y;
};

// Even-odd test: each edge crossed by a ray from the point towards greater x flips the result, so
// the concave star works as well as the convex shapes.
bool InsidePolygon(const std::vector<Point>& poly, float x, float y) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point& a = poly[i];
    const Point& b = poly[j];
    // The strict comparison on both ends counts a corner shared by two edges once, and it skips
    // horizontal edges, for which the division would be by zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::vector<Point> RegularPolygon(int corners, float radius, float startDegrees) {
  std::vector<Point> p;
  for (int i = 0; i < corners; ++i) {
    float a = (startDegrees + 360.0f * float(i) / float(corners)) * kPi / 180.0f;
    p.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return p;
}

std::vector<Point> StarPolygon(float radius) {
  std::vector<Point> p;
  // Tips and notches alternate every 36 degrees, starting with a tip at the top.
  for (int i = 0; i < 10; ++i) {
    float a = (90.0f + 36.0f * float(i)) * kPi / 180.0f;
    float r = i % 2 == 0 ? radius : radius * 0.45f;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

// A shape at one radius, centred at 0 with y up (the picture spans -1..1). Polygons are built
// once per picture, not per sample.
class ShapeOutline {
 public:
  ShapeOutline(PlaceholderArt::Shape shape, float r) : shape_(shape), r_(r) {
    using Shape = PlaceholderArt::Shape;
    // Contains adds dy_ to y, which moves the drawn outline down by that much. A triangle reaches
    // from -0.5 r to r around its centre; shifted by 0.2 r it covers -0.7 r to 0.8 r, nearly even
    // about the middle.
    if (shape == Shape::Triangle) poly_ = RegularPolygon(3, r, 90), dy_ = r * 0.2f;
    if (shape == Shape::Hexagon) poly_ = RegularPolygon(6, r, 0);
    if (shape == Shape::Star) poly_ = StarPolygon(r * 1.05f), dy_ = r * 0.05f;
  }
  bool Contains(float x, float y) const {
    using Shape = PlaceholderArt::Shape;
    switch (shape_) {
      case Shape::Square:
        return std::max(std::fabs(x), std::fabs(y)) <= r_ * 0.82f;
      case Shape::Circle:
        return x * x + y * y <= r_ * r_;
      case Shape::Diamond:
        return std::fabs(x) + std::fabs(y) <= r_;
      default:
        return InsidePolygon(poly_, x, y + dy_);
    }
  }

 private:
  PlaceholderArt::Shape shape_;
  float r_;
  float dy_ = 0;  // lifts pointed shapes so they look centred
  std::vector<Point> poly_;
};

// Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128. Red lands in the lowest byte, which
// is the first one in memory on a little-endian machine.
uint32_t Pack(float r, float g, float b, float a) {
  auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

// Straight-alpha "over" of a colour with coverage `a` onto a pixel.
void Blend(uint32_t& px, Rgb c, float a) {
  // Leaving here for zero coverage also keeps `oa` above zero for the division in `mix`.
  if (a <= 0) return;
  float dr = float(px & 0xFF) / 255, dg = float((px >> 8) & 0xFF) / 255,
        db = float((px >> 16) & 0xFF) / 255, da = float(px >> 24) / 255;
  // On an empty pixel, coverage 0.5 gives alpha 0.5 with the full colour, so smooth edges do not
  // darken.
  float oa = a + da * (1 - a);
  auto mix = [&](float s, float d) { return (s * a + d * da * (1 - a)) / oa; };
  px = Pack(mix(c.r, dr), mix(c.g, dg), mix(c.b, db), oa);
}

// Takes only the alpha of the surface and paints it in `color`, so one white label serves for both
// edge and face. The surface must be 32-bit with alpha in the top byte, as RenderLabel makes it.
void BlendSurface(PlaceholderArt::Picture& pic, SDL_Surface* s, int x0, int y0, Rgb color) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                  size_t(y) * size_t(s->pitch));
    for (int x = 0; x < s->w; ++x) {
      int px = x0 + x, py = y0 + y;
      // A label that is too large or shifted by the edge loop may reach past the picture; those
      // pixels are dropped.
      if (px < 0 || py < 0 || px >= pic.size || py >= pic.size) continue;
      float a = float(row[x] >> 24) / 255.0f;
      Blend(pic.pixels[size_t(py) * size_t(pic.size) + size_t(px)], color, a);
    }
  }
  SDL_UnlockSurface(s);
}

bool EnsureTtf(std::string& error) {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
    return false;
  }
  return true;
}

// The caller frees the returned surface. The conversion fixes the pixel layout that BlendSurface
// reads.
SDL_Surface* RenderLabel(TTF_Font* font, const std::string& label) {
  SDL_Surface* raw = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{255, 255, 255, 255});
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

bool DrawLabel(PlaceholderArt::Picture& pic, const std::string& label, const std::string& fontFile,
               Rgb edge, std::string& error) {
  if (!EnsureTtf(error)) return false;
  // Largest size (from about 40% of the picture down) at which the label fits 70% of its width.
  int px = std::max(6, int(float(pic.size) * 0.4f));
  TTF_Font* font = nullptr;
  int w = 0, h = 0;
  // At size 128 this tries 51, 49 and so on down to 7 until the label is at most 89 pixels wide.
  // If none fits, the smallest font stays open and is used. The minimum of 6 above guarantees at
  // least one pass, so `font` is set afterwards.
  for (; px >= 6; px -= 2) {
    if (font) TTF_CloseFont(font);
    font = TTF_OpenFont(fontFile.c_str(), px);
    if (!font) {
      error = "cannot open font " + fontFile + ": " + TTF_GetError();
      return false;
    }
    TTF_SizeUTF8(font, label.c_str(), &w, &h);
    if (w <= int(float(pic.size) * 0.7f)) break;
  }
  SDL_Surface* s = RenderLabel(font, label);
  TTF_CloseFont(font);
  if (!s) {
    error = std::string("cannot draw the label: ") + TTF_GetError();
    return false;
  }
  int x0 = (pic.size - s->w) / 2, y0 = (pic.size - s->h) / 2;
  int r = std::max(1, pic.size / 64);
  // Stamps the label in the edge colour at every offset around its place, 24 times for r = 2 at
  // size 128. The white copy has to come last to stay on top.
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (dx || dy) BlendSurface(pic, s, x0 + dx, y0 + dy, edge);
  BlendSurface(pic, s, x0, y0, {1, 1, 1});
  SDL_FreeSurface(s);
  return true;
}

}  // namespace

PlaceholderArt::Shape PlaceholderArt::ShapeOf(const std::string& name) {
  // The cast needs kShapeCount to match the number of Shape values, which run from 0 without gaps.
  return Shape(NameList::Hash(name) % kShapeCount);
}

std::string PlaceholderArt::LabelOf(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  // The added "_" closes the last part, so it needs no handling after the loop. Empty parts are
  // dropped: "_mana__stone" still gives "MS".
  for (char c : name + "_") {
    if (c == '_') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  std::string label;
  // Several parts give up to three initials, so "a_b_c_d" becomes "ABC"; a name of underscores
  // alone gives an empty label.
  if (parts.size() >= 2) {
    for (size_t i = 0; i < parts.size() && i < 3; ++i)
      label += char(std::toupper(uint8_t(parts[i][0])));
  } else if (!parts.empty()) {
    label += char(std::toupper(uint8_t(parts[0][0])));
    if (parts[0].size() > 1) label += parts[0][1];
  }
  return label;
}

bool PlaceholderArt::Draw(const std::string& name, int size, const std::string& fontFile,
                          Picture& out, std::string& error) {
  uint32_t h = NameList::Hash(name);
  Shape shape = ShapeOf(name);
  // Hue and saturation use higher bits than the low end of the hash. The hue is a whole degree
  // from 0 to 359, the saturation 0.55 to 0.74.
  float hue = float((h >> 8) % 360);
  Rgb fill = FromHsv(hue, 0.55f + float((h >> 20) % 20) / 100.0f, 0.88f);
  Rgb edge = FromHsv(hue, 0.8f, 0.3f);

  if (!EnsureTtf(error)) return false;
  // Trying the font first means that a missing one is reported before `out` is touched.
  if (TTF_Font* probe = TTF_OpenFont(fontFile.c_str(), 12)) {
    TTF_CloseFont(probe);
  } else {
    error = "cannot open font " + fontFile + ": " + TTF_GetError();
    return false;
  }
  out.size = size;
  out.pixels.assign(size_t(size) * size_t(size), 0u);
  const ShapeOutline outer(shape, 0.9f), inner(shape, 0.8f);
  const int ss = 4;  // subsamples per side, for smooth edges
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int fillHits = 0, edgeHits = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          // Samples lie at the centres of a 4 by 4 grid in the pixel and are mapped to -1..1. `v`
          // is turned round because rows run downwards while the shapes have y up.
          float u = (float(x) + (float(sx) + 0.5f) / ss) / float(size) * 2 - 1;
          float v = 1 - (float(y) + (float(sy) + 0.5f) / ss) / float(size) * 2;
          // The inner shape is tested first, so a sample counts as fill or as edge, not both.
          if (inner.Contains(u, v))
            ++fillHits;
          else if (outer.Contains(u, v))
            ++edgeHits;
        }
      uint32_t& px = out.pixels[size_t(y) * size_t(size) + size_t(x)];
      Blend(px, edge, float(edgeHits) / (ss * ss));
      Blend(px, fill, float(fillHits) / (ss * ss));
    }
  return DrawLabel(out, LabelOf(name), fontFile, edge, error);
}

bool PlaceholderArt::Save(const Picture& picture, const std::string& file, std::string& error) {
  // SDL only reads the pixels here, but its surface type wants them writable.
  auto* pixels = const_cast<uint32_t*>(picture.pixels.data());
  // The surface borrows the pixels without owning them, so `picture` must outlive it, and
  // SDL_FreeSurface leaves them alone. RGBA32 names the byte order in memory, matching Picture.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.size, picture.size, 32,
                                                      picture.size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  std::string temp = file + ".tmp";
  int rc = IMG_SavePNG(s, temp.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = "cannot write " + temp + ": " + IMG_GetError();
    return false;
  }
  std::error_code ec;
  // The temporary file sits beside the target, so the rename stays in one folder and replaces an
  // older picture in one step.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = "cannot rename " + temp + ": " + ec.message();
    return false;
  }
  return true;
}

bool PlaceholderArt::WriteAll(const std::vector<std::string>& names, const std::string& folder,
                              int size, const std::string& fontFile, std::string& error) {
  if (!ToolFiles::MakeFolder(folder, error)) return false;
  // Stops at the first failure; the pictures saved before it remain in the folder.
  for (const std::string& name : names) {
    Picture pic;
    if (!Draw(name, size, fontFile, pic, error) ||
        !Save(pic, (std::filesystem::path(folder) / (name + ".png")).string(), error))
      return false;
  }
  return true;
}

}  // namespace tools
