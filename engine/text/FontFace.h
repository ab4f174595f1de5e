// One font file opened at one pixel size and style, with its glyph metrics and bitmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

/// A glyph's coverage mask, placed relative to the pen: column 0 sits `left` pixels right of the
/// pen position and row 0 `top` pixels above the baseline (rows go down).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<uint8_t> alpha;  // width * height coverage values, row 0 first
};

/// Owned by its Font, which opens one face per pixel size and synthetic style on first use and
/// keeps it for the font's life. Metrics are whole pixels; the em size is `pixelSize`.
class FontFace {
 public:
  /// Opens `file` (face `faceIndex` of a collection). Null with `error` set when SDL2_ttf refuses.
  static std::unique_ptr<FontFace> Open(const std::string& file, int faceIndex, int pixelSize,
                                        bool bold, bool italic, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int pixelSize() const { return pixelSize_; }
  /// Distance from the baseline up to the top of the tallest glyphs.
  int ascent() const { return ascent_; }
  /// Distance from the baseline down to the bottom of the lowest glyphs (positive).
  int descent() const { return descent_; }
  int height() const { return ascent_ + descent_; }

  /// Horizontal pen advance of a character; 0 for characters the font cannot measure.
  int Advance(uint32_t codepoint);
  /// Pair kerning to add between `previous` and `codepoint`.
  int Kerning(uint32_t previous, uint32_t codepoint);
  bool Provides(uint32_t codepoint) const;
  /// The rendered glyph, cached. Empty (zero size) for blanks and characters that fail to render.
  const GlyphBitmap& Glyph(uint32_t codepoint);

 private:
  FontFace() = default;
  _TTF_Font* font_ = nullptr;
  int pixelSize_ = 0;
  int ascent_ = 0;
  int descent_ = 0;
  std::unordered_map<uint32_t, int> advances_;
  std::unordered_map<uint32_t, GlyphBitmap> glyphs_;
};

}  // namespace engine
