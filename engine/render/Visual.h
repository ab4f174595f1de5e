// Base of components that put quads on screen: sprite renderers, canvases, world-space labels.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class DrawList;

/// The render system calls Submit on every active and enabled Visual, in creation order, once per
/// rendered frame. A Visual appends its quads (with their sorting keys) to the list; the back end
/// sorts and draws them.
class Visual : public Component {
 public:
  virtual void Submit(DrawList& list) = 0;
};

}  // namespace engine
