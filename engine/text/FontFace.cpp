#include "engine/text/FontFace.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace engine {

namespace {

// SDL2_ttf stays initialised for the life of the process: faces are cached in long-lived fonts
// that may be closed during static destruction, after any point where a shutdown could run.
bool EnsureTtf(std::string& error) {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& file, int faceIndex, int pixelSize,
                                         bool bold, bool italic, std::string& error) {
  if (!EnsureTtf(error)) return nullptr;
  TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixelSize, faceIndex);
  if (!f) {
    error = "cannot open font file " + file + ": " + TTF_GetError();
    return nullptr;
  }
  TTF_SetFontStyle(f, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  TTF_SetFontKerning(f, 1);
  std::unique_ptr<FontFace> face(new FontFace());
  face->font_ = f;
  face->pixelSize_ = pixelSize;
  face->ascent_ = TTF_FontAscent(f);
  face->descent_ = -TTF_FontDescent(f);
  return face;
}

FontFace::~FontFace() {
  if (font_) TTF_CloseFont(font_);
}

int FontFace::Advance(uint32_t cp) {
  auto it = advances_.find(cp);
  if (it != advances_.end()) return it->second;
  int minx, maxx, miny, maxy, advance = 0;
  if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
  advances_.emplace(cp, advance);
  return advance;
}

int FontFace::Kerning(uint32_t previous, uint32_t cp) {
  return TTF_GetFontKerningSizeGlyphs32(font_, previous, cp);
}

bool FontFace::Provides(uint32_t cp) const { return TTF_GlyphIsProvided32(font_, cp) != 0; }

const GlyphBitmap& FontFace::Glyph(uint32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  GlyphBitmap& g = glyphs_[cp];
  int minx, maxx, miny, maxy, advance;
  if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!s) return g;
  SDL_LockSurface(s);
  // Crop to the inked box so blank columns and rows cost nothing when drawing.
  int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
  auto alphaAt = [&](int x, int y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                  size_t(y) * size_t(s->pitch));
    return uint8_t(row[x] >> 24);
  };
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 >= 0) {
    g.width = x1 - x0 + 1;
    g.height = y1 - y0 + 1;
    g.alpha.resize(size_t(g.width) * size_t(g.height));
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        g.alpha[size_t(y) * size_t(g.width) + size_t(x)] = alphaAt(x0 + x, y0 + y);
    // SDL2_ttf puts the pen origin at the left edge of a single glyph's surface, moved right by
    // any overhang to the left of the origin; row 0 of the surface is the ascent line.
    int penX = std::max(0, -minx);
    g.left = x0 - penX;
    g.top = ascent_ - y0;
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return g;
}

}  // namespace engine
