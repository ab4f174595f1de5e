// Style flags and alignment of text labels, with their names as written in content files.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace engine {

/// Font style flags; a label's style combines them ("Bold|Italic" in content files).
enum class FontStyles : uint32_t {
  Normal = 0,
  Bold = 1u << 0,
  Italic = 1u << 1,
  Underline = 1u << 2
};

constexpr FontStyles operator|(FontStyles a, FontStyles b) {
  return FontStyles(uint32_t(a) | uint32_t(b));
}
constexpr FontStyles operator&(FontStyles a, FontStyles b) {
  return FontStyles(uint32_t(a) & uint32_t(b));
}
constexpr bool HasStyle(FontStyles set, FontStyles flag) { return (set & flag) == flag; }

/// "Normal", or the set flags joined by "|" in the order Bold, Italic, Underline.
std::string FontStylesToString(FontStyles styles);
/// Reads the form written by FontStylesToString (names in any order, blanks allowed around "|").
/// False for an unknown name, leaving `out` untouched.
bool ParseFontStyles(const std::string& text, FontStyles& out);

/// Where the text block sits in its rectangle: vertical part first, then horizontal.
PD_ENUM(TextAlignment, int, TopLeft = 0, TopCenter = 1, TopRight = 2, MiddleLeft = 3,
        MiddleCenter = 4, MiddleRight = 5, BottomLeft = 6, BottomCenter = 7, BottomRight = 8);

/// 0 for left, 0.5 for centre, 1 for right: the share of free width put before each line.
float HorizontalFactor(TextAlignment a);
/// 0 for top, 0.5 for middle, 1 for bottom: the share of free height put above the block.
float VerticalFactor(TextAlignment a);

}  // namespace engine
