/*
 * Converts sorted quads to device quads and rasterises them. Draw updates a surface kept between
 * frames, which ReadPixels copies out, while Render draws everything into a raster the caller
 * supplies and touches no back end state.
 */
#include "engine/render/SoftwareBackend.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"

namespace engine {

void RenderBackend::DeviceSize(int& w, int& h) const {
  w = Screen::deviceWidth();
  h = Screen::deviceHeight();
}

void SoftwareBackend::Render(SoftwareRasterizer& raster, const std::vector<const DrawQuad*>& quads,
                             const FrameView& view) {
  raster.Resize(view.deviceWidth, view.deviceHeight);
  std::vector<DeviceQuad> device;
  device.reserve(quads.size());
  for (const DrawQuad* q : quads) device.push_back(view.ToDevice(*q));
  raster.DrawFrame(view.background, device);
}

void SoftwareBackend::Draw(const std::vector<const DrawQuad*>& quads, const FrameView& view) {
  raster_.Resize(view.deviceWidth, view.deviceHeight);
  device_.clear();
  device_.reserve(quads.size());
  for (const DrawQuad* q : quads) device_.push_back(view.ToDevice(*q));
  const Texture& target = raster_.target();
  // Runs after Resize so that the comparison sees the new size; a size change also zeroes the
  // surface.
  redrawn_ = damage_.Compare(device_, view.background, target.width, target.height);
  if (!redrawn_.empty()) raster_.DrawRegions(view.background, device_, redrawn_);
  for (const PixelRect& r : redrawn_) pixelsRedrawn_ += uint64_t(r.w) * uint64_t(r.h);
  drawn_ = true;
}

bool SoftwareBackend::ReadPixels(Texture& out) const {
  // Before the first Draw there is no picture, and `out` is left untouched.
  if (!drawn_) return false;
  out.width = raster_.target().width;
  out.height = raster_.target().height;
  out.pixels = raster_.target().pixels;
  ++out.version;
  return true;
}

}  // namespace engine
