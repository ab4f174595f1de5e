// The named sorting layers that order sprites before their order in layer.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// The list of sorting layers, back to front. "Default" always exists; content declares the others
/// (a JSON array of names in `sortingLayers.json` at the content root, read when the render system
/// starts; "Default" may appear in it to place it among them, otherwise it comes first). Renderers
/// keep the layer by name; an unknown name sorts as "Default" and is warned about once per name.
/// Process-wide like the component registry: declaring again replaces the list.
class SortingLayers {
 public:
  static constexpr const char* kDefault = "Default";

  /// Replaces the layers with `names` (back to front); duplicates and empty names are dropped.
  static void Declare(const std::vector<std::string>& names);
  /// Reads a JSON array of names; false (with `error`) when the file is unreadable or malformed,
  /// and the current layers stay. A missing file is not an error when `optional`.
  static bool LoadFile(const std::string& path, bool optional, std::string* error = nullptr);
  /// Back to "Default" alone.
  static void Reset();

  /// The layer's place in the draw order (0 = back). Unknown names give Default's index.
  static int IndexOf(const std::string& name);
  static bool Exists(const std::string& name);
  static const std::vector<std::string>& Names();
};

}  // namespace engine
