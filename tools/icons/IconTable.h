// The table of which icon each sprite shows, and in which colours (tools/icon-table.txt).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// A table file holds two kinds of line, words apart by blanks; blank lines and lines starting
/// with "#" are skipped:
///
///     tint NAME #RRGGBB            a named colour for the rows below it
///     SPRITE ICON FILL [OUTLINE]   SPRITE shows ICON, filled with FILL and ringed with OUTLINE
///
/// FILL and OUTLINE are a tint named above or a colour "#RRGGBB"; a row without OUTLINE is
/// ringed with a dark shade of its fill. SPRITE follows the rule of the sprite list (NameList),
/// ICON is an icon name of the set (lower-case letters, digits and "-"). A sprite has one row.
class IconTable {
 public:
  struct Row {
    std::string sprite;
    std::string icon;
    uint32_t fill = 0;     // 0xRRGGBB
    uint32_t outline = 0;  // 0xRRGGBB
    int line = 0;          // where the row stands, for messages
  };

  /// Reads `path`; false with `error` ("file:line: reason") at the first bad line.
  static bool Read(const std::string& path, std::vector<Row>& rows, std::string& error);
  /// Parses the text of a table; `source` names it in messages.
  static bool Parse(std::string_view text, const std::string& source, std::vector<Row>& rows,
                    std::string& error);
  /// The ring of a row that names none: the fill at a quarter of its brightness.
  static uint32_t DefaultOutline(uint32_t fill);
};

}  // namespace tools
