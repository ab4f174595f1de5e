/*
 * Draws a text label as textured quads in world space. Submit lays the text out in pixels, finds
 * the box's corner from the pivot, then adds one quad for the rendered text and one for each
 * inline sprite that has a texture. All of them share the same layer, order and depth, and pass
 * through one helper that converts layout pixels to world positions.
 */
#include "engine/text/WorldLabel.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"

namespace engine {

PD_REGISTER_COMPONENT(WorldLabel) {}

WorldLabel::WorldLabel() = default;

// Negative sides become 0, which means open: size (2, -1) at 100 pixels per unit gives (200, 0).
// The fallback to 100 is repeated wherever pixels are converted back, and those places must agree.
Vec2 WorldLabel::BoxPixels() const {
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return {std::max(0.0f, size.x) * ppu, std::max(0.0f, size.y) * ppu};
}

float WorldLabel::preferredWidth() const {
  return PreferredWidth() / (pixelsPerUnit > 0 ? pixelsPerUnit : 100);
}

float WorldLabel::preferredHeight() const {
  return PreferredHeight(BoxPixels().x) / (pixelsPerUnit > 0 ? pixelsPerUnit : 100);
}

void WorldLabel::Submit(DrawList& list) {
  if (text.empty()) return;
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  Vec2 box = BoxPixels();
  const TextLayout& layout = LayoutIn(box);
  // Sides left open take the text's extent, so the pivot still places the text itself.
  Vec2 extent{box.x > 0 ? box.x : layout.contentWidth, box.y > 0 ? box.y : layout.contentHeight};
  // With pivot (0.5, 0.5) and an extent of 200 x 50 pixels, left is -100 and top is 25.
  float left = -pivot.x * extent.x;  // box corners in pixels, y up, relative to the pivot
  float top = (1 - pivot.y) * extent.y;

  DrawQuad base;
  base.space = DrawSpace::World;
  base.sortingLayer = SortingLayers::IndexOf(sortingLayerName);
  base.sortingOrder = sortingOrder;
  Camera* cam = Camera::main();
  // Depth is measured from the main camera's z, or from 0 when there is no main camera.
  base.depth = transform()->position().z - (cam ? cam->transform()->position().z : 0.0f);
  // The texture already holds the text's colour, so the quad carries opacity alone. Inline sprites
  // therefore fade with the label but aren't tinted by it.
  base.color = {1, 1, 1, color.a};

  Transform* t = transform();
  auto place = [&](DrawQuad q, float x0, float yTop, float w, float h) {
    // Layout coordinates run y down from the box's top edge.
    Vec2 local[4] = {{left + x0, top - yTop - h},
                     {left + x0 + w, top - yTop - h},
                     {left + x0 + w, top - yTop},
                     {left + x0, top - yTop}};
    // Pixels become units before the transform is applied, so its scale and rotation act on world
    // sizes. The z is dropped because `depth` carries it.
    for (int i = 0; i < 4; ++i) q.corners[i] = t->TransformPoint(Vec3(local[i] / ppu)).xy();
    list.Add(q);
  };

  Vec2 offset;
  const Texture& tex = RenderedTexture(box, color, offset);
  // The texture is empty when there are no glyphs or underlines to draw; the sprites below are
  // still added.
  if (tex.width > 0 && tex.height > 0) {
    DrawQuad q = base;
    q.texture = &tex;
    place(q, offset.x, offset.y, float(tex.width), float(tex.height));
  }
  for (const PlacedSprite& s : layout.sprites) {
    if (!s.sprite->texture) continue;
    DrawQuad q = base;
    q.texture = s.sprite->texture.get();
    Rect uv = s.sprite->UvRect();
    // The corner order matches `place`: bottom left, bottom right, top right, top left.
    q.uv[0] = {uv.x, uv.y};
    q.uv[1] = {uv.x + uv.width, uv.y};
    q.uv[2] = {uv.x + uv.width, uv.y + uv.height};
    q.uv[3] = {uv.x, uv.y + uv.height};
    place(q, s.rect.x, s.rect.y, s.rect.width, s.rect.height);
  }
}

void WorldLabel::Describe(FieldVisitor& v) {
  Visual::Describe(v);
  DescribeText(v);
  Field(v, "color", color);
  Field(v, "size", size);
  Field(v, "pivot", pivot);
  Field(v, "pixelsPerUnit", pixelsPerUnit);
  Field(v, "sortingLayerName", sortingLayerName);
  Field(v, "sortingOrder", sortingOrder);
}

}  // namespace engine
