// The frame's list of textured quads, filled by visual components and drawn by a back end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

/// Where a quad's corners are expressed. World quads go through the camera; Screen quads are in
/// reference pixels of the 1080 x 1920 portrait screen, origin bottom-left, y up.
enum class DrawSpace { World, Screen };

/// One textured, tinted quad. Corners go bottom-left, bottom-right, top-right, top-left.
struct DrawQuad {
  const Texture* texture = nullptr;  // null: a solid quad of `color`
  Vec2 corners[4];
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // texture coordinates, (0,0) bottom-left
  Color color = Color::White();
  DrawSpace space = DrawSpace::World;
  /// Sorting: lower first. For world quads: sorting layer index, then order in layer, then depth
  /// (camera distance, farther first). Screen quads (overlay canvases) draw after all world quads,
  /// by canvas sort order then submission order.
  int sortingLayer = 0;
  int sortingOrder = 0;
  float depth = 0;
  /// Clip rectangle in the quad's space (masks); width < 0 means none.
  Rect clip{0, 0, -1, -1};
  /// With a clip rectangle: draw only outside it instead of only inside (sprites visible outside a
  /// mask).
  bool clipInvert = false;
  /// A hole cut out of the quad, in the quad's space (the guide overlay's spotlight): nothing is
  /// drawn inside this rectangle, or with `holeRound` inside the ellipse it bounds. Width < 0
  /// means none. A hole takes the place of an inverted clip (a quad has one or the other).
  Rect hole{0, 0, -1, -1};
  bool holeRound = false;
  /// Outline material: draws a one-pixel outline of this colour around opaque texels.
  bool outline = false;
  Color outlineColor = Color::Clear();
  /// World quads take the scene's global light unless this is off: the screen's own interface on
  /// a camera canvas keeps its colours while the world is dimmed.
  bool lit = true;
  /// Drawn in shades of grey: each tinted texel (or the solid colour) becomes its luminance.
  bool greyscale = false;
  uint64_t sequence = 0;  // set by the list: submission order
};

/// Cleared at the start of each frame's rendering; visual components append during Render.
class DrawList {
 public:
  void Clear() { quads_.clear(); }
  void Add(DrawQuad q) {
    q.sequence = quads_.size();
    quads_.push_back(q);
  }
  const std::vector<DrawQuad>& quads() const { return quads_; }
  /// The quads in draw order (stable sort on the rules above; screen quads also go by sorting
  /// layer before order, which overlay canvases leave at 0).
  std::vector<const DrawQuad*> Sorted() const;

 private:
  std::vector<DrawQuad> quads_;
};

}  // namespace engine
