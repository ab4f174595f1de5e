// The rich-text markup of labels, parsed into styled runs and inline sprites.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/TextStyle.h"

namespace engine {

/// A stretch of text in one style. Line breaks (from "<br>" or a newline in the source) are "\n"
/// inside the text.
struct TextRun {
  std::string text;
  /// Set by a colour tag; runs without one take the label's colour.
  std::optional<Color> color;
  /// Size relative to the label's font size.
  float sizeScale = 1;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const TextRun&) const = default;
};

/// An icon drawn inline from the label's sprite asset, by name or by index (index -1 when named).
struct InlineSprite {
  std::string name;
  int index = -1;
  float sizeScale = 1;
  bool operator==(const InlineSprite&) const = default;
};

using RichElement = std::variant<TextRun, InlineSprite>;

/// Parsed text: runs and sprites in reading order. Adjacent text in the same style is one run.
///
/// Tags (names are case-insensitive, values may be quoted):
///   <b> <i> <u> and their closing tags; <br>;
///   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=#RGBA>, <color=red> (black, blue,
///   green, orange, purple, red, white, yellow), </color>;
///   <size=NN%> (percent of the label's font size), <size=NN> (pixels), </size>;
///   <sprite name="X">, <sprite name=X>, <sprite=N>.
/// Colour and size tags nest: a closing tag restores the value that was in force before its
/// opening tag. A closing tag with nothing open is dropped. Anything else between "<" and ">"
/// (unknown tags, malformed values) stays in the text as written.
struct RichText {
  std::vector<RichElement> elements;

  /// `baseFontSize` converts absolute sizes to scales; `baseStyle` is the label's own style, which
  /// closing tags cannot take away.
  static RichText Parse(std::string_view source, float baseFontSize,
                        FontStyles baseStyle = FontStyles::Normal);
  /// The whole source as one run, tags and all (labels with rich text turned off).
  static RichText Plain(std::string_view source, FontStyles baseStyle = FontStyles::Normal);
};

/// Reads a colour tag value ("#FF8800", "#FF880080", "#F80", "red"); quotes already removed.
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace engine
