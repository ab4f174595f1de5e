// Draws a laid-out text into a texture with SDL2_ttf glyph bitmaps.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Texture;
struct PlacedGlyph;
struct TextLayout;

/// Stateless: labels call it when their layout or colour changes and keep the texture.
class TextRasterizer {
 public:
  /// Redraws `target` to hold every glyph and underline of `layout`, sized to their inked box plus
  /// a one-pixel margin, and bumps its version. Text without a colour tag is drawn in
  /// `baseColor`'s red, green and blue at full opacity; the label's opacity is applied when the
  /// texture is drawn, so fading never redraws. Returns the position of the texture's top-left
  /// corner in layout coordinates (x right, y down). An empty layout gives a 0 x 0 texture.
  static Vec2 Draw(const TextLayout& layout, Color baseColor, Texture& target);
  /// The box a glyph's bitmap covers, in layout coordinates (x right, y down from the top-left);
  /// empty for a glyph that draws nothing.
  static Rect GlyphBox(const PlacedGlyph& glyph);
};

}  // namespace engine
