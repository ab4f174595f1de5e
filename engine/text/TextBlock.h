// The text settings and cached layout and picture shared by screen-space and world-space labels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

class FieldVisitor;
class Font;
class Texture;
class TextSpriteAsset;

/// Base of the label components (Label, WorldLabel): the fields a designer sets on a text and the
/// caches built from them. The fields are plain members; code may write them at any time, and the
/// next draw or size query sees the change and rebuilds what depends on it (parse, layout, then
/// the picture), nothing sooner and nothing when nothing changed. Code that finds texts by walking
/// a hierarchy (restyling to a language's font) can reach either label type through this class.
///
/// Sizes are in the label's pixels: the font size is the em size, spacing is in hundredths of it.
class TextBlock {
 public:
  virtual ~TextBlock();

  std::string text;
  /// Null draws with FontLibrary::Default().
  std::shared_ptr<Font> font;
  float fontSize = 36;
  FontStyles fontStyle = FontStyles::Normal;
  TextAlignment alignment = TextAlignment::TopLeft;
  float characterSpacing = 0;
  float lineSpacing = 0;
  bool enableWordWrapping = true;
  /// Off: tags are shown as written.
  bool richText = true;
  /// Icons for <sprite> tags.
  std::shared_ptr<TextSpriteAsset> spriteAsset;

  /// The font the text draws with (the default font when `font` is null).
  std::shared_ptr<Font> EffectiveFont() const;
  /// The text laid out in a box of `size` pixels.
  const TextLayout& LayoutIn(Vec2 size) const;
  /// Width of the text with nothing wrapped (the widest hard line).
  float PreferredWidth() const;
  /// Height of the text wrapped at `width` (unwrapped when `width` is 0 or less).
  float PreferredHeight(float width) const;
  /// Changes whenever a field that affects the text's look or size changed since the last query.
  uint64_t TextGeneration() const;
  /// The picture of the text laid out in a box of `size`, drawn in `color` (see TextRasterizer);
  /// `offset` receives the position of its top-left corner in layout coordinates. Redrawn only
  /// when the layout or the colour's red, green or blue changed.
  const Texture& RenderedTexture(Vec2 size, Color color, Vec2& offset);

 protected:
  TextBlock();
  /// Describes the text fields, in the order they are declared.
  void DescribeText(FieldVisitor& v);

 private:
  // Holding the font and sprite asset keeps the faces and sprites that a cached layout points at
  // alive, and stops a new asset at a freed one's address from passing for it.
  struct Inputs {
    std::string text;
    std::shared_ptr<Font> font;
    float fontSize = 0;
    FontStyles fontStyle = FontStyles::Normal;
    TextAlignment alignment = TextAlignment::TopLeft;
    float characterSpacing = 0, lineSpacing = 0;
    bool enableWordWrapping = true, richText = true;
    std::shared_ptr<TextSpriteAsset> sprites;
    bool operator==(const Inputs&) const = default;
  };
  struct CachedLayout {
    bool valid = false;
    Vec2 size;
    TextLayout layout;
  };
  Inputs CurrentInputs() const;
  // Drops every cache built from older inputs; true when anything changed.
  bool Refresh() const;
  const TextLayout& Cached(CachedLayout& slot, Vec2 size, bool wrap) const;

  // The caches change on queries, which are logically const (a size query on a const label).
  mutable Inputs inputs_;
  mutable bool parsed_ = false;
  mutable uint64_t inputsGeneration_ = 0;
  mutable RichText parsedText_;
  mutable CachedLayout box_, unwrapped_, measured_;
  mutable uint64_t layoutGeneration_ = 0;
  std::shared_ptr<Texture> texture_;
  uint64_t textureGeneration_ = 0;  // layout generation the texture was drawn from (0: none)
  Vec2 textureOffset_;
  Color textureColor_;
};

}  // namespace engine
