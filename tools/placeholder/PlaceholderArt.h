// Recognisable stand-in sprites for art that does not exist yet: a shape, a colour and a label.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

/// Draws one square RGBA picture per name. Everything is chosen from the name's hash, so a name
/// always gives the same picture: the shape (square, circle, diamond, triangle, hexagon, star),
/// the fill colour (a hue around the colour wheel) with a dark outline of the same hue, and a
/// label of the name's first letters ("mana_stone" gives "MS", "sword" gives "Sw") in white with
/// a dark edge, set in the given font.
class PlaceholderArt {
 public:
  enum class Shape { Square, Circle, Diamond, Triangle, Hexagon, Star };
  static constexpr int kShapeCount = 6;
  static constexpr int kDefaultSize = 128;

  struct Picture {
    int size = 0;
    std::vector<uint32_t> pixels;  // bytes R, G, B, A in memory, row 0 at the top
  };

  static Shape ShapeOf(const std::string& name);
  /// The label drawn on the picture.
  static std::string LabelOf(const std::string& name);

  /// Draws the picture of `name`; false with `error` when the font cannot be opened.
  static bool Draw(const std::string& name, int size, const std::string& fontFile, Picture& out,
                   std::string& error);
  /// Writes `picture` as the PNG `file`, under a temporary name first and then renamed, so an
  /// interrupted run leaves no broken picture.
  static bool Save(const Picture& picture, const std::string& file, std::string& error);
  /// Draws every name into `folder/<name>.png` (the folder is created). Each file is written
  /// under a temporary name and renamed, so an interrupted run leaves no broken picture.
  static bool WriteAll(const std::vector<std::string>& names, const std::string& folder, int size,
                       const std::string& fontFile, std::string& error);
};

}  // namespace tools
