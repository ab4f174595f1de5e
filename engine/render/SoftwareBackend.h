// The headless back end that rasterises every frame into an RGBA surface of the device size.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

/// Draws at Screen::deviceWidth() x Screen::deviceHeight() (1080 x 1920 unless a test asks for a
/// smaller surface, e.g. 270 x 480). The surface holds the last frame until the next one, and a
/// frame redraws only the regions where it differs from the last (FrameDamage): the pixels come
/// out as a whole redraw makes them, and a frame that shows what the last one showed draws
/// nothing. The window back end draws through one of these.
class SoftwareBackend final : public RenderBackend {
 public:
  const char* name() const override { return "software"; }
  void Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) override;
  bool ReadPixels(Texture& out) const override;

  const Texture& surface() const { return raster_.target(); }
  /// The regions the last Draw redrew: none when its frame showed what the frame before did.
  const std::vector<PixelRect>& redrawn() const { return redrawn_; }
  /// Pixels redrawn since this back end was made.
  uint64_t pixelsRedrawn() const { return pixelsRedrawn_; }
  /// Makes the next Draw redraw the whole surface.
  void RedrawWhole() { damage_.Reset(); }
  /// Rasterises quads with a view into `raster`, whole: the drawing of screen captures under the
  /// null back end.
  static void Render(SoftwareRasterizer& raster, const std::vector<const DrawQuad*>& quads,
                     const FrameView& view);

 private:
  SoftwareRasterizer raster_;
  FrameDamage damage_;
  std::vector<DeviceQuad> device_;
  std::vector<PixelRect> redrawn_;
  uint64_t pixelsRedrawn_ = 0;
  bool drawn_ = false;
};

}  // namespace engine
