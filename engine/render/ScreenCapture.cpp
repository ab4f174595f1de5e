#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(const std::string& path) {
  RenderSystem* r = RenderSystem::Get();
  if (!r) {
    Log::Error("screen capture to " + path + " refused: no render system is running");
    return;
  }
  r->RequestCapture(path);
}

}  // namespace engine
