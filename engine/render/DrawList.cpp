/*
 * Orders the frame's quads for drawing by sorting pointers to them, leaving the stored list in
 * submission order.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

std::vector<const DrawQuad*> DrawList::Sorted() const {
  // These point into quads_, so a later Add or Clear can leave them dangling; use the result
  // before the list changes.
  std::vector<const DrawQuad*> out;
  out.reserve(quads_.size());
  for (const DrawQuad& q : quads_) out.push_back(&q);
  std::stable_sort(out.begin(), out.end(), [](const DrawQuad* a, const DrawQuad* b) {
    if (a->space != b->space) return a->space == DrawSpace::World;
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Farther from the camera draws first, so nearer quads cover it.
    if (a->space == DrawSpace::World && a->depth != b->depth) return a->depth > b->depth;
    // Sequence numbers are unique within a frame, so equal keys fall back to submission order.
    return a->sequence < b->sequence;
  });
  return out;
}

}  // namespace engine
