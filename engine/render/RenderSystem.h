// The engine system that collects every visual's quads each frame and hands them to the back end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DebugLines.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderBackend;

/// One per Engine (registered with Engine::RegisterSystem). On creation it picks the back end
/// named by the engine's `backend` option, resets the per-engine render state (device size back
/// to 1080 x 1920, fresh built-in materials, the sorting layers of the content's
/// `sortingLayers.json`, an empty platform event queue).
///
/// Each frame: Input() polls the window's events; Render() clears the draw list, lets every active
/// and enabled Visual submit (in creation order), sorts, and draws through the main camera (or the
/// first active camera, or a default view), the debug lines last; EndFrame() writes the screen
/// captures asked for and drops the debug lines whose time is over.
class RenderSystem final : public System {
 public:
  RenderSystem();
  ~RenderSystem() override;

  /// The running engine's render system, or null.
  static RenderSystem* Get();

  void Input() override;
  void Render() override;
  void EndFrame() override;

  RenderBackend& backend() { return *backend_; }
  const DrawList& drawList() const { return list_; }
  const FrameView& lastView() const { return view_; }
  /// Frames drawn since the engine started.
  uint64_t framesRendered() const { return framesRendered_; }

  /// Saves the frame rendered in the current frame as a PNG at `path` when that frame ends: a call
  /// made after rendering (an end-of-frame routine) gets the frame just drawn, any other call the
  /// frame about to be drawn. Works with every back end (the null back end rasterises the capture
  /// on demand). Failures are logged.
  void RequestCapture(const std::string& path);
  /// As RequestCapture(path), but the picture's pixels are handed to `take` when that frame ends,
  /// unencoded, so that whoever asked can encode them away from the frame.
  void RequestCapture(std::function<void(Texture)> take);

  /// The debug lines code has drawn (DebugLines), drawn over the world while shown.
  DebugLines& debugLines() { return debugLines_; }

 private:
  struct Capture {
    std::string path;
    bool ready = false;
    Texture pixels;
    std::function<void(Texture)> take = {};  // set: the pixels go here instead of to `path`
  };
  void SubmitAll(DrawList& list);
  FrameView MakeView() const;
  void Snapshot(Capture& c, const std::vector<const DrawQuad*>& sorted, const FrameView& view);

  std::unique_ptr<RenderBackend> backend_;
  DrawList list_;
  FrameView view_;
  uint64_t framesRendered_ = 0;
  bool renderedThisFrame_ = false;
  std::vector<Capture> captures_;
  DebugLines debugLines_;
};

}  // namespace engine
