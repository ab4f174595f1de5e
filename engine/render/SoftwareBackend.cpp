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
  Render(raster_, quads, view);
  drawn_ = true;
}

bool SoftwareBackend::ReadPixels(Texture& out) const {
  if (!drawn_) return false;
  out.width = raster_.target().width;
  out.height = raster_.target().height;
  out.pixels = raster_.target().pixels;
  ++out.version;
  return true;
}

}  // namespace engine
