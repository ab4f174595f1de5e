// Physics layers by name, and masks that select some of them for a query.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// A mask has bit n set to select layer n (0 to 31); every object is on exactly one layer
/// (GameObject::layer). Layer 0 is "Default"; the game names the others at start-up with
/// SetLayerName. The names are process-wide settings, like the layer list of a project: they
/// outlive engines.
struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kAllLayers = -1;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}  // NOLINT: a mask is an int wherever one is asked
  constexpr operator int() const { return value; }  // NOLINT
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(value) >> layer) & 1u;
  }

  /// Names layer `layer`. Refused (with a logged error) when the layer is out of range, is the
  /// Default layer, already has another name, or when the name is empty or taken by another
  /// layer. Naming a layer again with its own name succeeds.
  static bool SetLayerName(int layer, const std::string& name);
  /// Names the layers from a JSON array whose entry n is the name of layer n ("" leaves it
  /// unnamed; entry 0 must be "Default"): the project's `physicsLayers.json` at the content
  /// root, read when the physics world starts. False (with `error`) when the file is unreadable
  /// or malformed, or a name is refused; the names set before the fault stay. A missing file is
  /// not an error when `optional`.
  static bool LoadFile(const std::string& path, bool optional, std::string* error = nullptr);
  /// The layer with that name, or -1.
  static int NameToLayer(const std::string& name);
  /// The name of a layer; empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  /// The mask selecting the named layers. Unknown names select nothing and are logged.
  static int GetMask(const std::vector<std::string>& names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask(std::vector<std::string>{std::string(names)...});
  }
};

}  // namespace engine
