// Named sprites cut from one texture, described by a small JSON file in content.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/data/AssetContainer.h"

namespace engine {

class Sprite;
class Texture;

/// A ".atlas" file is JSON naming rectangles over one PNG beside it:
///   {"texture": "items.png", "pixelsPerUnit": 100,
///    "sprites": {"sword": {"rect": {"x": 0, "y": 0, "width": 32, "height": 64},
///                          "pivot": {"x": 0.5, "y": 0}, "border": [4, 4, 4, 4],
///                          "pixelsPerUnit": 64}}}
/// "texture" is relative to the atlas's folder. Rectangles are in texture pixels with the origin
/// at the bottom-left and must lie inside the texture. "pivot" (default the centre), "border"
/// (left, bottom, right, top; default none) and a sprite's own "pixelsPerUnit" (default the
/// atlas's, itself 100 by default) are optional. Each sprite is the sub-asset "file.atlas#name".
class SpriteAtlas final : public Asset, public AssetContainer {
 public:
  /// Resolves the atlas's texture by content path.
  using TextureSource =
      std::function<std::shared_ptr<Texture>(const std::string& path, std::string* error)>;

  /// Reads an atlas file's text; null with every problem in `errors` ("path: /json/path: what").
  static std::shared_ptr<SpriteAtlas> Parse(const std::string& text, const std::string& path,
                                            const TextureSource& textures,
                                            std::vector<std::string>& errors);

  std::shared_ptr<Asset> SubAsset(const std::string& name) const override;
  std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  std::vector<std::string> SpriteNames() const;

 private:
  std::shared_ptr<Texture> texture_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
