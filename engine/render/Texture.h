// Pixel images the renderers draw from, and sprites cut out of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

/// How a renderer reads a texture between texel centres: the nearest texel (crisp pixel art, the
/// default) or a blend of the four nearest.
enum class FilterMode { Point, Bilinear };

/// A number that no other texture of this process has had: drawn anew whenever a texture is made,
/// copied, moved or assigned, so a texture made where a freed one lay never passes for it.
class TextureIdentity {
 public:
  TextureIdentity() : value_(Next()) {}
  TextureIdentity(const TextureIdentity&) : value_(Next()) {}
  TextureIdentity& operator=(const TextureIdentity&) {
    value_ = Next();
    return *this;
  }
  uint64_t value() const { return value_; }

 private:
  static uint64_t Next();
  uint64_t value_;
};

/// RGBA8 pixels, row 0 at the top. Textures are assets (a PNG in content) or made in code.
class Texture : public Asset {
 public:
  Texture() = default;
  Texture(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0u) {}
  int width = 0;
  int height = 0;
  /// 0xAABBGGRR little-endian words, i.e. bytes R, G, B, A in memory.
  std::vector<uint32_t> pixels;
  /// Bumped whenever pixels change, so back ends can refresh their copies.
  uint64_t version = 1;
  /// With the version, tells a back end that kept a frame whether this texture still shows what
  /// it showed then.
  TextureIdentity identity;
  FilterMode filterMode = FilterMode::Point;

  /// The pixel at (x, y), row 0 at the top; transparent black outside the texture.
  uint32_t PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[size_t(y) * size_t(width) + size_t(x)];
  }
  /// Packs a colour (channels clamped to [0, 1]) into a pixel word.
  static uint32_t Pack(Color c);
  static Color Unpack(uint32_t pixel);
};

/// A rectangle of a texture with a pivot, drawn `pixelsPerUnit` texture pixels per world unit.
class Sprite : public Asset {
 public:
  std::shared_ptr<Texture> texture;
  Rect rect;               // in texture pixels, origin at the bottom-left of the texture
  Vec2 pivot{0.5f, 0.5f};  // normalised, (0,0) bottom-left
  float pixelsPerUnit = 100;
  /// Nine-slice borders in pixels: left, bottom, right, top.
  float border[4] = {0, 0, 0, 0};
  std::string name;
  Vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

  /// A sprite over `rect` (texture pixels, origin bottom-left) of `texture`. The rectangle is
  /// clipped to the texture; null when the texture is missing or nothing of the rectangle is left.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  /// The rectangle in normalised texture coordinates, (0,0) bottom-left.
  Rect UvRect() const;
};

}  // namespace engine
