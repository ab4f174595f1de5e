// The back end of most tests: keeps the frame's quads and draws nothing.
#pragma once

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/RenderBackend.h"

namespace engine {

/// Keeps a copy of the last frame's sorted quads and view, so tests can look at what would have
/// been drawn.
class NullBackend final : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  void Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) override;
  bool ReadPixels(Texture&) const override { return false; }

  const std::vector<DrawQuad>& lastFrame() const { return last_; }
  const FrameView& lastView() const { return view_; }

 private:
  std::vector<DrawQuad> last_;
  FrameView view_;
};

}  // namespace engine
