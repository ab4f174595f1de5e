/*
 * Passes capture requests on to the running render system, looked up afresh on each call, and logs
 * those that find none.
 */
#include "engine/render/ScreenCapture.h"

#include <utility>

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

bool ScreenCapture::CaptureScreenshot(std::function<void(Texture)> take) {
  RenderSystem* r = RenderSystem::Get();
  if (!r) {
    Log::Error("screen capture refused: no render system is running");
    return false;
  }
  // Moved only after the null check, so a refused request never consumes the callback.
  r->RequestCapture(std::move(take));
  return true;
}

}  // namespace engine
