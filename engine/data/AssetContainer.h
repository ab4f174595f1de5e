// Assets that hold named sub-assets, such as the sprites of an atlas.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Asset;

/// Implemented by file assets that contain other assets, next to their Asset base. The asset
/// database answers "file#name" by loading "file" and asking it for "name"; the container owns
/// its sub-assets and should give each the path "file#name".
class AssetContainer {
 public:
  virtual ~AssetContainer() = default;
  /// The named sub-asset, or null when there is none.
  virtual std::shared_ptr<Asset> SubAsset(const std::string& name) const = 0;
};

}  // namespace engine
