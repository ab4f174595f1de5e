// Saving the screen to a PNG file, as a save's slot picture.
#pragma once

#include <string>

namespace engine {

/// Front door to the render system's capture: see RenderSystem::RequestCapture for which frame is
/// saved. Without a running render system the request is refused with a logged error.
class ScreenCapture {
 public:
  static void CaptureScreenshot(const std::string& path);
};

}  // namespace engine
