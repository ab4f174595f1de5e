/*
 * Converts style flags to and from their "Bold|Italic" text form through one shared name table,
 * and splits an alignment value into its horizontal and vertical shares.
 */
#include "engine/text/TextStyle.h"
#include "engine/core/Text.h"

#include <string_view>

namespace engine {

namespace {

// The order here is the order in which names are written.
constexpr std::pair<std::string_view, FontStyles> kStyleNames[] = {
    {"Bold", FontStyles::Bold},
    {"Italic", FontStyles::Italic},
    {"Underline", FontStyles::Underline},
};

}  // namespace

std::string FontStylesToString(FontStyles styles) {
  std::string out;
  for (auto& [name, flag] : kStyleNames) {
    if (!HasStyle(styles, flag)) continue;
    if (!out.empty()) out += '|';
    out += name;
  }
  return out.empty() ? "Normal" : out;
}

// Collects flags in a local so that a bad name late in the list can't leave `out` half set.
// "Normal" adds no flag, so "Normal|Bold" reads as Bold; an empty part, as in "Bold|", is an
// unknown name.
bool ParseFontStyles(const std::string& text, FontStyles& out) {
  FontStyles result = FontStyles::Normal;
  std::string_view rest = text;
  while (true) {
    size_t bar = rest.find('|');
    std::string_view part = Trim(rest.substr(0, bar));
    bool known = part == "Normal";
    for (auto& [name, flag] : kStyleNames) {
      if (part == name) {
        result = result | flag;
        known = true;
      }
    }
    if (!known) return false;
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  out = result;
  return true;
}

// The values form a 3 x 3 grid, row by row: BottomCenter is 7, so 7 % 3 = 1 gives 0.5 across and 7
// / 3 = 2 gives 1 down. Renumbering the enum breaks both functions.
float HorizontalFactor(TextAlignment a) { return float(int(a) % 3) * 0.5f; }
float VerticalFactor(TextAlignment a) { return float(int(a) / 3) * 0.5f; }

}  // namespace engine
