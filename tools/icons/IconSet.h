// The icon set's data file: every icon's drawing, found by name.
#pragma once

#include <map>
#include <string>

namespace tools {

/// The icons of one icon set file (icons.json of the set's package): per icon the inner SVG of
/// its drawing and the box it is drawn in. Made by the icon art command and the tests, which own
/// it; it holds its icons until it dies.
class IconSet {
 public:
  struct Icon {
    std::string body;  // SVG elements, painted in "currentColor"
    double left = 0, top = 0, width = 16, height = 16;
  };

  /// Reads the set file at `path`; false with `error` naming the file and what is wrong.
  bool Load(const std::string& path, std::string& error);
  /// Parses the text of a set file; `source` names it in messages.
  bool Parse(const std::string& text, const std::string& source, std::string& error);
  /// The icon called `name`, through a plain alias (one that only names another icon) too;
  /// null when the set has no such icon.
  const Icon* Find(const std::string& name) const;
  size_t Size() const { return icons_.size(); }

 private:
  std::map<std::string, Icon> icons_;
  std::map<std::string, std::string> aliases_;  // alias to the icon it names
};

}  // namespace tools
