// A texture loaded from a PNG in content, which also offers a sprite of the whole picture.
#pragma once

#include <memory>
#include <string>

#include "engine/data/AssetContainer.h"
#include "engine/render/Texture.h"

namespace engine {

/// What the asset database makes of "file.png": the texture itself, and as the sub-asset
/// "file.png#sprite" a sprite of the whole texture (pivot at the centre, 100 pixels per unit).
/// Named sprites with other rectangles, pivots or borders come from a sprite atlas over the PNG.
class TextureFile final : public Texture,
                          public AssetContainer,
                          public std::enable_shared_from_this<TextureFile> {
 public:
  static constexpr const char* kSpriteName = "sprite";

  /// Decodes `fullPath`; null with `error` when it is not a readable image.
  static std::shared_ptr<TextureFile> Load(const std::string& fullPath, std::string* error);

  /// "sprite": a new sprite of the whole texture each call (the database keeps the first).
  std::shared_ptr<Asset> SubAsset(const std::string& name) const override;
};

}  // namespace engine
