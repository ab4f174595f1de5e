// Lays parsed rich text out in lines: wrapping, alignment, spacing and inline icons.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/TextStyle.h"

namespace engine {

class Font;
class FontFace;
class Sprite;
class TextSpriteAsset;
struct RichText;

/// What a layout depends on besides the text. Lengths are in pixels of the font size;
/// `characterSpacing` and `lineSpacing` are in hundredths of the font size (em / 100), so -40
/// line spacing pulls each line 0.4 em closer to the one above it.
struct TextLayoutSettings {
  Font* font = nullptr;
  float fontSize = 36;
  float characterSpacing = 0;
  float lineSpacing = 0;
  bool wordWrap = true;
  /// The box the text is aligned in. A width of 0 or less means no limit: nothing wraps and lines
  /// align against the widest line. A height of 0 or less puts the block at the top.
  float width = 0;
  float height = 0;
  TextAlignment alignment = TextAlignment::TopLeft;
  const TextSpriteAsset* sprites = nullptr;
};

/// A character at its pen position. Positions are measured from the top-left corner of the box,
/// x to the right and y down; `baseline` is the y of the line's baseline.
struct PlacedGlyph {
  FontFace* face = nullptr;
  uint32_t codepoint = 0;
  float x = 0;
  float baseline = 0;
  std::optional<Color> color;  // from a colour tag; none means the label's colour
  int line = 0;
};

/// An inline icon; `rect` is its box (x, y of the top-left corner, y down), resting on the
/// baseline.
struct PlacedSprite {
  const Sprite* sprite = nullptr;
  Rect rect;
  int line = 0;
};

/// A solid bar under underlined text; `y` is the top of the bar.
struct UnderlineBar {
  float x0 = 0, x1 = 0, y = 0, thickness = 1;
  std::optional<Color> color;
};

struct TextLine {
  float x = 0;      // where the line starts after alignment
  float width = 0;  // without trailing blanks
  float baseline = 0;
  float ascent = 0;
  float descent = 0;
};

/// The result of laying out one text: rebuilt whenever the text or a setting changes, kept by the
/// label between changes. Glyphs come in reading order (blanks and line breaks are not glyphs).
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<PlacedSprite> sprites;
  std::vector<UnderlineBar> underlines;
  std::vector<TextLine> lines;
  /// Width of the widest line and height from the first line's top to the last line's bottom.
  float contentWidth = 0;
  float contentHeight = 0;

  /// Lays `text` out; an empty layout when the font is missing or cannot be opened.
  static TextLayout Build(const RichText& text, const TextLayoutSettings& settings);
};

}  // namespace engine
