/*
 * Converts colours to and from packed pixel words, issues texture identities, and cuts sprites out
 * of textures. Sprite::Create fixes the rectangle and scale up front, so UvRect only has to divide
 * by the texture's size.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
uint32_t Channel(float v) {
  // Clamping first keeps the result within one byte, so Pack's shifted channels cannot spill into
  // each other. A value of 0.5 becomes 127.5 and rounds to 128.
  float c = std::clamp(v, 0.0f, 1.0f);
  return uint32_t(std::lround(c * 255.0f));
}
}  // namespace

uint64_t TextureIdentity::Next() {
  static std::atomic<uint64_t> next{1};
  // Relaxed ordering is enough, since the numbers need only be distinct and order no other memory
  // access.
  return next.fetch_add(1, std::memory_order_relaxed);
}

uint32_t Texture::Pack(Color c) {
  return Channel(c.r) | (Channel(c.g) << 8) | (Channel(c.b) << 16) | (Channel(c.a) << 24);
}

Color Texture::Unpack(uint32_t p) {
  return {float(p & 0xff) / 255.0f, float((p >> 8) & 0xff) / 255.0f,
          float((p >> 16) & 0xff) / 255.0f, float(p >> 24) / 255.0f};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return nullptr;
  // An x of -4 with width 10 becomes x 0 with width 6. The pivot is a fraction and now refers to
  // the clipped rectangle.
  float x0 = std::max(rect.x, 0.0f), y0 = std::max(rect.y, 0.0f);
  float x1 = std::min(rect.x + rect.width, float(texture->width));
  float y1 = std::min(rect.y + rect.height, float(texture->height));
  if (x1 <= x0 || y1 <= y0) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rect = {x0, y0, x1 - x0, y1 - y0};
  s->pivot = pivot;
  // A zero or negative scale falls back to 100, so WorldSize never divides by zero for a newly
  // created sprite.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return s;
}

Rect Sprite::UvRect() const {
  if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
  float w = float(texture->width), h = float(texture->height);
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
