/*
 * Copies each quad by value, so lastFrame() does not need the caller's quads to survive.
 */
#include "engine/render/NullBackend.h"

namespace engine {

void NullBackend::Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) {
  last_.clear();
  last_.reserve(quads.size());
  for (const DrawQuad* q : quads) last_.push_back(*q);
  view_ = view;
}

}  // namespace engine
