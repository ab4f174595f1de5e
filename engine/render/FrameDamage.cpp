/*
 * Compares a frame's quads with the previous frame's and reduces the differences to rectangles to
 * redraw. Compare walks both lists in step, Mark flags the tiles under quads that differ, and
 * CollectRegions joins flagged tiles into regions. The current list then becomes the last one, so
 * each call depends on the call before it. The returned reference is to a member that the next
 * call overwrites.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>

namespace engine {

// The texture pointer alone would miss a texture whose contents changed, or a new one at a reused
// address, so the identity and version saved with the quad are compared too. The last frame's
// pointer is only compared, not followed, as that texture may be gone.
bool FrameDamage::Same(const Kept& a, const Kept& b) {
  const DeviceQuad &p = a.quad, &q = b.quad;
  for (int i = 0; i < 4; ++i)
    if (p.corners[i] != q.corners[i] || p.uv[i] != q.uv[i]) return false;
  return p.texture == q.texture && a.textureIdentity == b.textureIdentity &&
         a.textureVersion == b.textureVersion && p.color == q.color && p.hasClip == q.hasClip &&
         p.clip == q.clip && p.clipInvert == q.clipInvert && p.hasHole == q.hasHole &&
         p.hole == q.hole && p.holeRound == q.holeRound && p.outline == q.outline &&
         p.greyscale == q.greyscale && p.outlineColor == q.outlineColor;
}

void FrameDamage::Mark(const PixelRect& r) {
  // x1 and y1 are inclusive. On a wide enough target, x = 30 and w = 10 cover pixels 30 to 39, so
  // tiles 0 and 1 are marked.
  const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, width_) - 1;
  const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, height_) - 1;
  if (x0 > x1 || y0 > y1) return;
  for (int ty = y0 / kTile; ty <= y1 / kTile; ++ty)
    std::fill_n(tiles_.begin() + ptrdiff_t(ty) * tileColumns_ + x0 / kTile,
                x1 / kTile - x0 / kTile + 1, uint8_t(1));
}

void FrameDamage::CollectRegions() {
  // Runs of changed tiles in a row; a run that spans the same columns as one in the row above
  // makes that region taller.
  std::vector<size_t> open, stillOpen;
  for (int ty = 0; ty < tileRows_; ++ty) {
    stillOpen.clear();
    const uint8_t* row = tiles_.data() + ptrdiff_t(ty) * tileColumns_;
    for (int tx = 0; tx < tileColumns_;) {
      if (!row[tx]) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < tileColumns_ && row[end]) ++end;
      // The last column and row may be partial: at width 1080 the tile starting at 1056 is only 24
      // pixels wide.
      const int x = tx * kTile, w = std::min(end * kTile, width_) - x;
      const int y = ty * kTile, h = std::min(y + kTile, height_) - y;
      // open holds indices, not pointers, because regions_ can reallocate as it grows.
      auto above = std::find_if(open.begin(), open.end(),
                                [&](size_t i) { return regions_[i].x == x && regions_[i].w == w; });
      if (above != open.end()) {
        regions_[*above].h += h;
        stillOpen.push_back(*above);
      } else {
        regions_.push_back({x, y, w, h});
        stillOpen.push_back(regions_.size() - 1);
      }
      tx = end;
    }
    // Only regions that reached this row can grow in the next, so a region doesn't bridge a gap.
    open.swap(stillOpen);
  }
}

const std::vector<PixelRect>& FrameDamage::Compare(const std::vector<DeviceQuad>& quads,
                                                   Color background, int width, int height) {
  current_.clear();
  for (const DeviceQuad& q : quads) {
    Kept k;
    // A quad that draws nothing changes no pixel, wherever it goes.
    if (!SoftwareRasterizer::Footprint(q, width, height, k.footprint)) continue;
    k.quad = q;
    if (q.texture)
      k.textureIdentity = q.texture->identity.value(), k.textureVersion = q.texture->version;
    current_.push_back(k);
  }
  regions_.clear();
  // Has to be worked out before the next line overwrites the remembered size and background.
  const bool whole = !valid_ || width != width_ || height != height_ || background != background_;
  width_ = width, height_ = height, background_ = background;
  if (whole) {
    if (width > 0 && height > 0) regions_.push_back({0, 0, width, height});
  } else {
    tileColumns_ = (width + kTile - 1) / kTile;
    tileRows_ = (height + kTile - 1) / kTile;
    tiles_.assign(size_t(tileColumns_) * size_t(tileRows_), 0);
    // Match the two frames in order. Where they part, the nearest quad further on in either
    // frame that matches the other's next one joins them again; what is skipped on the way, or
    // what matches nothing near, changed.
    const size_t n = last_.size(), m = current_.size();
    size_t i = 0, j = 0;
    while (i < n && j < m) {
      if (Same(last_[i], current_[j])) {
        ++i, ++j;
        continue;
      }
      bool joined = false;
      // The shortest skip wins. With last A B and current B A, A is found one step on, so B is
      // marked and passed; the old B is left over and marked after the loop.
      for (size_t d = 1; d <= size_t(kLookAhead) && !joined; ++d) {
        if (j + d < m && Same(last_[i], current_[j + d])) {
          for (size_t k = j; k < j + d; ++k) Mark(current_[k].footprint);
          j += d, joined = true;
        } else if (i + d < n && Same(last_[i + d], current_[j])) {
          for (size_t k = i; k < i + d; ++k) Mark(last_[k].footprint);
          i += d, joined = true;
        }
      }
      // Both footprints count: the old one uncovers what lay beneath, the new one covers fresh
      // pixels.
      if (!joined) {
        Mark(last_[i++].footprint);
        Mark(current_[j++].footprint);
      }
    }
    for (; i < n; ++i) Mark(last_[i].footprint);
    for (; j < m; ++j) Mark(current_[j].footprint);
    CollectRegions();
  }
  // The swap keeps this frame for the next comparison and reuses the other vector's storage.
  last_.swap(current_);
  valid_ = true;
  return regions_;
}

}  // namespace engine
