// The interface the render system draws a frame through, and the factory of the three back ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct DrawQuad;
struct FrameView;
class Texture;

/// Created by the render system from the engine's `backend` option and owned by it for the
/// Engine's life.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  /// The device size this back end draws at this frame (the window's drawable size, or the
  /// software surface's size from Screen::SetDeviceSize).
  virtual void DeviceSize(int& w, int& h) const;
  /// Draws one frame of sorted quads.
  virtual void Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) = 0;
  /// Copies the last drawn frame (RGBA, row 0 at the top); false when this back end keeps no
  /// picture.
  virtual bool ReadPixels(Texture& out) const = 0;
  /// Collects platform events (window, mouse, touch, keys) into PlatformEvents.
  virtual void PollEvents() {}

  /// "null", "software" or "window". An unknown name, or a window that cannot be opened, falls back
  /// to the software back end with a logged error.
  static std::unique_ptr<RenderBackend> Create(const std::string& name);
};

}  // namespace engine
