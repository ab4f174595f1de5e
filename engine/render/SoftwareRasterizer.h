// Draws textured, tinted quads into an RGBA texture on the CPU: the software back end's core.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// A rectangle of device pixels: columns x .. x + w - 1, rows y .. y + h - 1.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

/// One quad in device pixels of the target (origin top-left, y down), ready to rasterise.
struct DeviceQuad {
  const Texture* texture = nullptr;  // null: solid colour
  Vec2 corners[4];                   // in the order of DrawQuad: bl, br, tr, tl of the image
  Vec2 uv[4];
  Color color = Color::White();
  bool hasClip = false;
  Rect clip;  // device pixels; a pixel is inside when its centre is
  bool clipInvert = false;
  bool hasHole = false;
  Rect hole;               // device pixels; a pixel is cut out when its centre lies inside
  bool holeRound = false;  // the ellipse inside `hole` is cut out rather than the rectangle
  bool outline = false;
  Color outlineColor = Color::Clear();
  bool greyscale = false;  // tinted texels turned into their luminance
};

/// Owns its target texture. Quads are split into two triangles that share a diagonal; coverage
/// is decided on a fixed-point grid with a top-left rule, so quads that share an edge (the patches
/// of a sliced sprite, tiles) cover every pixel exactly once. Blending is straight alpha
/// ("source over"); colours above 1 brighten and are clamped per channel.
///
/// A whole frame (DrawFrame) or large regions of one (DrawRegions) are shared out by bands of rows
/// among worker threads, which the rasteriser starts on the first frame large enough and stops
/// when it dies. Every band draws all quads in order over its own pixels, so the picture is
/// exactly the one that Clear and Draw of each quad make on one thread.
class SoftwareRasterizer {
 public:
  SoftwareRasterizer();
  ~SoftwareRasterizer();
  SoftwareRasterizer(const SoftwareRasterizer&) = delete;
  SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

  /// Makes the target w × h (keeping nothing of the old picture when the size changes).
  void Resize(int w, int h);
  void Clear(Color c);
  void Draw(const DeviceQuad& q);
  /// Clears to `background`, then draws `quads` in order.
  void DrawFrame(Color background, const std::vector<DeviceQuad>& quads);
  /// Redraws only `regions` (clipped to the target; they must not overlap): each is cleared to
  /// `background` and `quads` are drawn over it in order, so its pixels come out exactly as
  /// DrawFrame draws them, and the pixels outside every region are left as they are.
  void DrawRegions(Color background, const std::vector<DeviceQuad>& quads,
                   const std::vector<PixelRect>& regions);
  /// The pixels `quad` may touch on a w x h target; false when it draws none.
  static bool Footprint(const DeviceQuad& quad, int w, int h, PixelRect& out);
  const Texture& target() const { return target_; }
  Texture& target() { return target_; }

 private:
  class Workers;

  Texture target_;
  // Per-quad copies of texels (tinted, or with their outline worked out), kept between draws so
  // a frame allocates them once.
  struct Scratch {
    std::vector<uint32_t> texels;
    std::vector<uint8_t> outline;
  };
  Scratch scratch_;
  std::unique_ptr<Workers> workers_;  // started by the first frame large enough to share out
};

}  // namespace engine
