// Draws textured, tinted quads into an RGBA texture on the CPU: the software back end's core.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// One quad in device pixels of the target (origin top-left, y down), ready to rasterise.
struct DeviceQuad {
  const Texture* texture = nullptr;  // null: solid colour
  Vec2 corners[4];                   // in the order of DrawQuad: bl, br, tr, tl of the image
  Vec2 uv[4];
  Color color = Color::White();
  bool hasClip = false;
  Rect clip;  // device pixels; a pixel is inside when its centre is
  bool clipInvert = false;
  bool outline = false;
  Color outlineColor = Color::Clear();
};

/// Owns its target texture. Quads are split into two triangles that share a diagonal; coverage
/// is decided on a fixed-point grid with a top-left rule, so quads that share an edge (the patches
/// of a sliced sprite, tiles) cover every pixel exactly once. Blending is straight alpha
/// ("source over"); colours above 1 brighten and are clamped per channel.
class SoftwareRasterizer {
 public:
  /// Makes the target w × h (keeping nothing of the old picture when the size changes).
  void Resize(int w, int h);
  void Clear(Color c);
  void Draw(const DeviceQuad& q);
  const Texture& target() const { return target_; }
  Texture& target() { return target_; }

 private:
  Texture target_;
};

}  // namespace engine
