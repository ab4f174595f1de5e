// Base of components that put quads on screen: sprite renderers, canvases, world-space labels.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Camera;
class DrawList;

/// The render system calls Submit on every active and enabled Visual, in creation order, once per
/// rendered frame, unless the camera that draws it leaves its object out (Camera::Draws). A Visual
/// appends its quads (with their sorting keys) to the list; the back end sorts and draws them.
class Visual : public Component {
 public:
  virtual void Submit(DrawList& list) = 0;
  /// The camera that draws it, given the frame's camera: that one unless the Visual is drawn by
  /// another; null when no camera draws it (a screen overlay), so nothing leaves it out.
  virtual const Camera* DrawingCamera(const Camera* frameCamera) const { return frameCamera; }
};

}  // namespace engine
