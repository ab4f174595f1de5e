/*
 * Gathers the graphics under a screen point from each self-sorting canvas's draw list, then sorts
 * the hits from front to back. For each canvas the point is converted to world space once; each
 * graphic then passes through the cheap flag checks before the hit test, the masks and the
 * filters. The extra sorting keys travel in Hit beside the public result and are dropped at the
 * end.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Hit {
  UIRaycastResult result;
  bool overlay;
  float distance;
  uint64_t canvasCreation;
};

// Follows the parent links from the innermost mask outwards, and one miss rejects the point. A
// negative index ends the chain, so a graphic without a mask passes.
bool InsideMasks(const Canvas::DrawOrder& order, int mask, Vec3 world) {
  for (int m = mask; m >= 0; m = order.masks[size_t(m)].parent)
    if (!order.masks[size_t(m)].rect->ContainsWorldPoint(world)) return false;
  return true;
}

// Whether every enabled raycast filter on the graphic's object and its parents lets the point hit.
bool PassesFilters(const Graphic& g, Vec2 screenPoint, const Camera* camera) {
  for (const GameObject* o = g.gameObject(); o; o = o->ParentObject())
    for (auto& c : o->RawComponents()) {
      auto* filter = dynamic_cast<IRaycastFilter*>(c.get());
      if (filter && !c->IsDestroyed() && c->enabled() &&
          !filter->IsRaycastLocationValid(screenPoint, camera))
        return false;
    }
  return true;
}

// True when a should be reported before b (a is in front).
bool InFront(const Hit& a, const Hit& b) {
  // Keys run from strongest to weakest, and each one decides only when all before it tie.
  if (a.overlay != b.overlay) return a.overlay;
  if (a.result.sortingLayer != b.result.sortingLayer)
    return a.result.sortingLayer > b.result.sortingLayer;
  if (a.result.sortingOrder != b.result.sortingOrder)
    return a.result.sortingOrder > b.result.sortingOrder;
  // Both hits have the same overlay flag by now, so testing a is enough; overlay hits skip
  // distance.
  if (!a.overlay && a.distance != b.distance) return a.distance < b.distance;
  if (a.canvasCreation != b.canvasCreation) return a.canvasCreation > b.canvasCreation;
  return a.result.depth > b.result.depth;
}

}  // namespace

std::vector<UIRaycastResult> UIRaycaster::RaycastAll(Vec2 screenPoint) {
  std::vector<Hit> hits;
  Canvas::DrawOrder order;
  for (Canvas* canvas : World::FindObjectsOfType<Canvas>()) {
    if (!canvas->sortsItself()) continue;
    canvas->Collect(order);
    if (order.items.empty()) continue;
    const Camera* camera = canvas->eventCamera();
    Vec3 world = RectTransform::ScreenToWorldPoint(camera, screenPoint);
    bool overlay = canvas->drawsInScreenSpace();
    for (size_t i = 0; i < order.items.size(); ++i) {
      const Canvas::Item& item = order.items[i];
      Graphic* g = item.graphic;
      if (!g->raycastTarget || !item.blocksRaycasts || !g->rectTransform()) continue;
      Vec3 s = g->transform()->lossyScale();
      // A graphic scaled to zero width or height covers no point, and its transform could not be
      // inverted below.
      if (s.x == 0 || s.y == 0) continue;
      Vec3 local = g->transform()->InverseTransformPoint(world);
      if (!g->HitTest(local.xy())) continue;
      if (!InsideMasks(order, item.mask, world)) continue;
      if (!PassesFilters(*g, screenPoint, camera)) continue;
      Hit h;
      h.result.gameObject = g->gameObject();
      h.result.graphic = g;
      h.result.canvas = canvas;
      h.result.worldPosition = world;
      h.result.sortingLayer = canvas->sortingLayerIndex();
      h.result.sortingOrder = canvas->sortingOrder;
      // The index in the whole draw list, so skipped graphics leave gaps: hits on items 2 and 7
      // get depths 2 and 7, and 7 is reported first.
      h.result.depth = int(i);
      h.overlay = overlay;
      h.distance = canvas->drawDepth();
      h.canvasCreation = canvas->CreationIndex();
      hits.push_back(h);
    }
  }
  // Stable, so hits that tie on every key stay in the order they were found.
  std::stable_sort(hits.begin(), hits.end(), InFront);
  std::vector<UIRaycastResult> out;
  out.reserve(hits.size());
  for (Hit& h : hits) out.push_back(std::move(h.result));
  return out;
}

}  // namespace engine
