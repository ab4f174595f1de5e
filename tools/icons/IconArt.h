// Sprites from icons: an icon of the set, tinted and ringed, rasterised to the sprite's PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/icons/IconSet.h"
#include "tools/icons/IconTable.h"
#include "tools/placeholder/PlaceholderArt.h"

namespace tools {

/// Draws icons the size and format of the placeholder sprites (square, RGBA, see-through around
/// the drawing): the icon filled with a light tint, which shows on dark ground, on a ring of a
/// second colour a few pixels wide, which shows on light ground.
class IconArt {
 public:
  /// The SVG document drawn for `icon`.
  static std::string Svg(const IconSet::Icon& icon, uint32_t fill, uint32_t outline, int size);
  /// Rasterises `icon`; false with `error` when the drawing cannot be read.
  static bool Draw(const IconSet::Icon& icon, uint32_t fill, uint32_t outline, int size,
                   PlaceholderArt::Picture& out, std::string& error);

  struct Outcome {
    std::vector<std::string> drawn;     // names whose picture is now an icon
    std::vector<std::string> unlisted;  // table rows for names the sprite list lacks, skipped
  };
  /// Writes `folder/<name>.png` for every name of `names` that has a row of `rows`, over what
  /// is there. False with `error` ("table:line: ...") for a row whose icon the set lacks, before
  /// anything is written.
  static bool WriteAll(const std::vector<IconTable::Row>& rows, const IconSet& set,
                       const std::vector<std::string>& names, const std::string& table,
                       const std::string& folder, int size, Outcome& outcome, std::string& error);
};

}  // namespace tools
