/*
 * Answers the two questions a masked renderer asks: whether the mask acts at a given place in the
 * draw order, and which world rectangle it covers. SpriteRenderer::Submit calls Affects first and
 * measures only the masks that pass. Both answers are worked out from the current fields and
 * transform on each call, so there is no cached state to refresh.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"

namespace engine {

PD_REGISTER_COMPONENT(SpriteMask) {}

Rect SpriteMask::WorldRect() const {
  if (!sprite) return {transform()->position().x, transform()->position().y, 0, 0};
  Vec2 s = sprite->WorldSize();
  float x0 = -sprite->pivot.x * s.x, y0 = -sprite->pivot.y * s.y;
  // All four corners are transformed because rotation can make any of them the extreme. A 1 x 1
  // sprite turned by 45 degrees yields a box about 1.41 wide.
  Vec3 c[4] = {transform()->TransformPoint({x0, y0, 0}),
               transform()->TransformPoint({x0 + s.x, y0, 0}),
               transform()->TransformPoint({x0 + s.x, y0 + s.y, 0}),
               transform()->TransformPoint({x0, y0 + s.y, 0})};
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vec3& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool SpriteMask::Affects(int sortingLayer, int sortingOrder) const {
  if (!isCustomRangeActive) return true;
  // Pairs compare by layer first and by order only within the same layer. With back (0, 5) and
  // front (1, 2), a renderer at (0, 6) or (1, 2) is affected, while (0, 5) and (1, 3) are not.
  auto key = [](int layer, int order) { return std::pair<int, int>(layer, order); };
  auto self = key(sortingLayer, sortingOrder);
  auto back = key(SortingLayers::IndexOf(backSortingLayerName), backSortingOrder);
  auto front = key(SortingLayers::IndexOf(frontSortingLayerName), frontSortingOrder);
  return self > back && self <= front;
}

void SpriteMask::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "sprite", sprite);
  // A saved mask holds its sprite; its range comes from its template or scene.
  Field(v, "isCustomRangeActive", isCustomRangeActive, kNoSave);
  Field(v, "frontSortingLayerName", frontSortingLayerName, kNoSave);
  Field(v, "frontSortingOrder", frontSortingOrder, kNoSave);
  Field(v, "backSortingLayerName", backSortingLayerName, kNoSave);
  Field(v, "backSortingOrder", backSortingOrder, kNoSave);
}

}  // namespace engine
