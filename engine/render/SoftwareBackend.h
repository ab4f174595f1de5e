// The headless back end that rasterises every frame into an RGBA surface of the device size.
#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

/// Draws at Screen::deviceWidth() x Screen::deviceHeight() (1080 x 1920 unless a test asks for a
/// smaller surface, e.g. 270 x 480). The surface holds the last frame until the next one.
class SoftwareBackend final : public RenderBackend {
 public:
  const char* name() const override { return "software"; }
  void Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) override;
  bool ReadPixels(Texture& out) const override;

  const Texture& surface() const { return raster_.target(); }
  /// Rasterises quads with a view into `raster`: the drawing shared by the software and window
  /// back ends, and by screen capture under the null back end.
  static void Render(SoftwareRasterizer& raster, const std::vector<const DrawQuad*>& quads,
                     const FrameView& view);

 private:
  SoftwareRasterizer raster_;
  bool drawn_ = false;
};

}  // namespace engine
