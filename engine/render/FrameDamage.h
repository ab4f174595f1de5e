// Which pixels of a frame may differ from the frame drawn before it, found from their quads.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

/// Kept by a back end that keeps its last picture (the software and window back ends), for the
/// target it draws into. Compare takes a frame's quads in draw order, matches them with the last
/// frame's and returns the regions where the two pictures may differ: where quads were added,
/// removed or changed, a quad's texture included (its identity and version). Outside the regions
/// every pixel is covered by the same quads in the same order as before, so it is unchanged.
///
/// Regions are made of whole tiles of kTile pixels, clipped to the target, and never overlap.
/// The first frame, and a frame of another size or background than the last, is one region over
/// the whole target; a frame that shows what the last one showed has none.
class FrameDamage {
 public:
  static constexpr int kTile = 32;
  /// How far apart in draw order the two frames may shift and still be matched quad for quad (a
  /// few quads shown or hidden in the middle of the frame, a label's new glyphs).
  static constexpr int kLookAhead = 64;

  /// Remembers `quads` as the last frame and returns the regions where the picture changed.
  const std::vector<PixelRect>& Compare(const std::vector<DeviceQuad>& quads, Color background,
                                        int width, int height);
  /// Forgets the last frame, so that the next one is drawn whole.
  void Reset() { valid_ = false; }

 private:
  struct Kept {
    DeviceQuad quad;
    uint64_t textureIdentity = 0;
    uint64_t textureVersion = 0;
    PixelRect footprint;
  };
  static bool Same(const Kept& a, const Kept& b);
  void Mark(const PixelRect& r);
  void CollectRegions();

  bool valid_ = false;
  int width_ = 0, height_ = 0;
  Color background_;
  std::vector<Kept> last_, current_;
  int tileColumns_ = 0, tileRows_ = 0;
  std::vector<uint8_t> tiles_;  // 1 where a tile changed, row by row
  std::vector<PixelRect> regions_;
};

}  // namespace engine
