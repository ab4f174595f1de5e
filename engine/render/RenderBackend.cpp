/*
 * Maps a name from the engine's options to a back end object, ending at the software one whenever
 * the choice cannot be met, so Create does not return null.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/NullBackend.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/WindowBackend.h"

namespace engine {

std::unique_ptr<RenderBackend> RenderBackend::Create(const std::string& name) {
  if (name == "null") return std::make_unique<NullBackend>();
  if (name == "software") return std::make_unique<SoftwareBackend>();
  if (name == "window") {
    auto w = std::make_unique<WindowBackend>();
    std::string error;
    // A window that fails to open is destroyed on leaving this block.
    if (w->Open(&error)) return w;
    Log::Error("window back end: " + error + "; drawing off screen instead");
    return std::make_unique<SoftwareBackend>();
  }
  Log::Error("unknown renderer back end '" + name + "' (expected null, software or window); " +
             "using software");
  return std::make_unique<SoftwareBackend>();
}

}  // namespace engine
