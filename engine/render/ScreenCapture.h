// Saving the screen to a PNG file, as a save's slot picture.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

/// Front door to the render system's capture: see RenderSystem::RequestCapture for which frame is
/// saved. Without a running render system the request is refused with a logged error.
class ScreenCapture {
 public:
  static void CaptureScreenshot(const std::string& path);
  /// The same frame's pixels handed to `take` instead of written; false (logged) when there is no
  /// render system, and `take` is then never called.
  static bool CaptureScreenshot(std::function<void(Texture)> take);
};

}  // namespace engine
