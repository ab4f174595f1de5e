/*
 * Turns the label's plain fields into a parse, then a layout, then a picture, each rebuilt only
 * when a query finds it out of date. Queries first compare the fields with a stored snapshot; a
 * difference reparses the text and invalidates the three layout slots. Rebuilding the box layout
 * raises a counter, and the picture is redrawn when that counter or its colour differs from what
 * it was last drawn with.
 */
#include "engine/text/TextBlock.h"

#include "engine/core/Fields.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/TextSpriteAsset.h"

namespace engine {

TextBlock::TextBlock() : texture_(std::make_shared<Texture>()) {
  // Text is often scaled (world labels, scaled canvases): blend between texels.
  texture_->filterMode = FilterMode::Bilinear;
}

TextBlock::~TextBlock() = default;

std::shared_ptr<Font> TextBlock::EffectiveFont() const {
  return font ? font : FontLibrary::Default();
}

TextBlock::Inputs TextBlock::CurrentInputs() const {
  Inputs in;
  in.text = text;
  in.font = EffectiveFont();
  in.fontSize = fontSize;
  in.fontStyle = fontStyle;
  in.alignment = alignment;
  in.characterSpacing = characterSpacing;
  in.lineSpacing = lineSpacing;
  in.enableWordWrapping = enableWordWrapping;
  in.richText = richText;
  in.sprites = spriteAsset;
  return in;
}

bool TextBlock::Refresh() const {
  // Cheap enough to run on every query: one string comparison when nothing changed.
  if (parsed_ && inputs_ == CurrentInputs()) return false;
  // The snapshot owns the font in use and the sprite asset, which the layouts point into. Both
  // compare by pointer, so a different asset object counts as a change.
  inputs_ = CurrentInputs();
  parsedText_ =
      richText ? RichText::Parse(text, fontSize, fontStyle) : RichText::Plain(text, fontStyle);
  parsed_ = true;
  ++inputsGeneration_;
  box_.valid = unwrapped_.valid = measured_.valid = false;
  return true;
}

// Each slot remembers one size, so asking for another size overwrites its layout, and a reference
// returned earlier then shows the new content. After Refresh the fields equal the snapshot, so
// either may feed the settings.
const TextLayout& TextBlock::Cached(CachedLayout& slot, Vec2 size, bool wrap) const {
  Refresh();
  if (slot.valid && slot.size == size) return slot.layout;
  TextLayoutSettings s;
  s.font = inputs_.font.get();
  s.fontSize = fontSize;
  s.characterSpacing = characterSpacing;
  s.lineSpacing = lineSpacing;
  s.wordWrap = wrap;
  s.width = size.x;
  s.height = size.y;
  s.alignment = alignment;
  s.sprites = inputs_.sprites.get();
  slot.layout = TextLayout::Build(parsedText_, s);
  slot.size = size;
  slot.valid = true;
  // Only the box layout is drawn, so measuring a preferred size never forces a redraw.
  if (&slot == &box_) ++layoutGeneration_;
  return slot.layout;
}

const TextLayout& TextBlock::LayoutIn(Vec2 size) const {
  return Cached(box_, size, enableWordWrapping);
}

float TextBlock::PreferredWidth() const { return Cached(unwrapped_, {0, 0}, false).contentWidth; }

// Negative widths become 0, so they share one cached layout, the one without a width limit.
float TextBlock::PreferredHeight(float width) const {
  return Cached(measured_, {std::max(0.0f, width), 0}, enableWordWrapping).contentHeight;
}

uint64_t TextBlock::TextGeneration() const {
  Refresh();
  return inputsGeneration_;
}

const Texture& TextBlock::RenderedTexture(Vec2 size, Color color, Vec2& offset) {
  const TextLayout& layout = LayoutIn(size);
  // Alpha is fixed at 1 so that fading a label from 1 to 0.5 keeps the picture; the counter is at
  // least 1 after the first layout, so the initial 0 always draws.
  Color rgb{color.r, color.g, color.b, 1};
  if (textureGeneration_ != layoutGeneration_ || !(textureColor_ == rgb)) {
    textureOffset_ = TextRasterizer::Draw(layout, rgb, *texture_);
    textureGeneration_ = layoutGeneration_;
    textureColor_ = rgb;
  }
  offset = textureOffset_;
  return *texture_;
}

void TextBlock::DescribeText(FieldVisitor& v) {
  Field(v, "text", text);
  Field(v, "font", font);
  Field(v, "fontSize", fontSize);
  std::string style = FontStylesToString(fontStyle);
  Field(v, "fontStyle", style);
  // The style travels as a string, and only reading converts it back into the field.
  if (v.IsReading() && !ParseFontStyles(style, fontStyle))
    v.Error("fontStyle",
            "expected Normal or Bold, Italic, Underline joined by |, got \"" + style + "\"");
  Field(v, "alignment", alignment);
  Field(v, "characterSpacing", characterSpacing);
  Field(v, "lineSpacing", lineSpacing);
  Field(v, "enableWordWrapping", enableWordWrapping);
  Field(v, "richText", richText);
  Field(v, "spriteAsset", spriteAsset);
}

}  // namespace engine
