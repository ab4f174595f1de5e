// The icons a label can show inline with <sprite name="..."> and <sprite=N>.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class Sprite;

/// An ordered set of sprites, found by name (the sprite's name) or by position. Shared by every
/// label that points at it; built in code or read from a ".textsprites" file in content, JSON in
/// one of two forms:
///   {"atlas": "sprites/icons.atlas"}   every sprite of the atlas, numbered in name order
///   {"sprites": ["sprites/digits.atlas#0", "sprites/digits.atlas#1", "sprites/icons.atlas#gold"]}
/// The second form fixes the numbers used by <sprite=N> (0 for the first entry).
class TextSpriteAsset : public Asset {
 public:
  static constexpr const char* kExtension = ".textsprites";
  /// Loads another asset by content path; null with `error` set when it cannot.
  using AssetSource =
      std::function<std::shared_ptr<Asset>(const std::string& path, std::string* error)>;
  /// Reads a ".textsprites" file's text; null with `error` ("path: /json/path: what") on failure.
  static std::shared_ptr<TextSpriteAsset> Parse(const std::string& json, const std::string& path,
                                                const AssetSource& assets, std::string& error);

  TextSpriteAsset() = default;
  explicit TextSpriteAsset(std::vector<std::shared_ptr<Sprite>> sprites)
      : sprites_(std::move(sprites)) {}

  void Add(std::shared_ptr<Sprite> sprite) { sprites_.push_back(std::move(sprite)); }
  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
  /// The first sprite with this name (exact match), or null.
  const Sprite* Find(const std::string& name) const;
  /// The sprite at `index`, or null when out of range.
  const Sprite* At(int index) const;

 private:
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
