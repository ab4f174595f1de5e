/*
 * Turns a sprite component into quads for the draw list. Submit first fills a base quad with what
 * all pieces share (texture, sorting, depth, colours and mask clip), then splits the sprite by
 * draw mode, and SubmitPatch places each piece in the world. Sizes come from DrawSize, both for
 * drawing and for bounds(), which serves the visibility test and the choice of mask. Drawing reads
 * the shared material as it is; only material() makes a private copy.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Rectangles that merely touch give 0, so they do not count as overlapping.
float Overlap(Rect a, Rect b) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Splits [0, total] at the two borders, shrinking them evenly when they don't fit.
void SliceAxis(float total, float lo, float hi, float out[4]) {
  float sum = lo + hi;
  // With total 1, lo 1 and hi 3, the sum is 4, so the borders shrink to 0.25 and 0.75 and the
  // middle part has no width. The test for sum > 0 keeps the division valid.
  if (sum > total && sum > 0) {
    lo *= total / sum;
    hi *= total / sum;
  }
  out[0] = 0;
  out[1] = lo;
  out[2] = total - hi;
  out[3] = total;
}
}  // namespace

PD_REGISTER_COMPONENT(SpriteRenderer) {
  TypeRegistry::Base(typeid(SpriteRenderer), typeid(Visual));
}

int SpriteRenderer::sortingLayerID() const { return SortingLayers::IndexOf(sortingLayerName); }

std::shared_ptr<Material> SpriteRenderer::material() {
  // The null test is needed on its own: before any copy exists, lock() is null too and would equal
  // an empty material_. The weak pointer lets an abandoned copy be freed, and assigning another
  // material makes the two differ, which triggers a fresh clone.
  if (!material_ || ownInstance_.lock() != material_) {
    const Material& source = material_ ? *material_ : *Material::Standard();
    material_ = source.Clone();
    ownInstance_ = material_;
  }
  return material_;
}

Vec2 SpriteRenderer::DrawSize() const {
  if (!sprite) return {0, 0};
  return drawMode == SpriteDrawMode::Simple ? sprite->WorldSize() : size;
}

Rect SpriteRenderer::bounds() const {
  Vec2 s = DrawSize();
  // Without a sprite the size is zero, so the pivot has no effect and all corners fall on the
  // transform's position.
  Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
  Transform* t = transform();
  Vec3 c[4] = {t->TransformPoint({x0, y0, 0}), t->TransformPoint({x0 + s.x, y0, 0}),
               t->TransformPoint({x0 + s.x, y0 + s.y, 0}), t->TransformPoint({x0, y0 + s.y, 0})};
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vec3& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool SpriteRenderer::isVisible() const {
  const Camera* camera = Camera::main();
  if (!sprite || !isActiveAndEnabled() || !camera || !camera->Draws(*gameObject())) return false;
  Rect b = bounds(), view = camera->WorldRect();
  // The comparisons include equality, so bounds that just touch the edge of the view count as
  // visible.
  return b.x <= view.x + view.width && view.x <= b.x + b.width && b.y <= view.y + view.height &&
         view.y <= b.y + b.height;
}

void SpriteRenderer::SubmitPatch(DrawList& list, const DrawQuad& base, Rect local, Rect uv) const {
  // Drops the empty pieces that slicing produces: a Sliced sprite without borders goes through
  // nine patches, but only the centre one has an area.
  if (local.width <= 0 || local.height <= 0) return;
  DrawQuad q = base;
  Transform* t = transform();
  float x[2] = {local.x, local.x + local.width}, y[2] = {local.y, local.y + local.height};
  // Flipping mirrors the geometry about the pivot; the texture coordinates stay with their corners.
  if (flipX) x[0] = -x[0], x[1] = -x[1];
  if (flipY) y[0] = -y[0], y[1] = -y[1];
  // Walks the corners bottom-left, bottom-right, top-right, top-left as seen before flipping. A
  // single flip reverses this winding in local space; two flips restore it.
  const int cx[4] = {0, 1, 1, 0}, cy[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = t->TransformPoint({x[cx[i]], y[cy[i]], 0}).xy();
    q.uv[i] = {uv.x + uv.width * float(cx[i]), uv.y + uv.height * float(cy[i])};
  }
  list.Add(q);
}

void SpriteRenderer::Submit(DrawList& list) {
  if (!sprite || !sprite->texture) return;
  DrawQuad base;
  // A raw pointer, so the quad does not itself keep the texture alive.
  base.texture = sprite->texture.get();
  base.space = DrawSpace::World;
  base.sortingLayer = sortingLayerID();
  base.sortingOrder = sortingOrder;
  Camera* cam = Camera::main();
  // Distance along world z from the main camera: a sprite at z 0 seen from z -10 has depth 10.
  // Without a camera the sprite's own z is used.
  base.depth = transform()->position().z - (cam ? cam->transform()->position().z : 0.0f);

  // Read directly instead of through material(), which would give every drawn renderer its own
  // copy.
  const Material& m = material_ ? *material_ : *Material::Standard();
  // With the outline shader the material's colour tints the outline and leaves the sprite's colour
  // alone; otherwise it multiplies the sprite's colour.
  if (m.shader == Material::Shader::Outline) {
    base.color = color;
    Color oc = m.GetColor(Material::kOutlineColor), mc = m.color();
    base.outline = true;
    base.outlineColor = {oc.r * mc.r, oc.g * mc.g, oc.b * mc.b, oc.a * mc.a};
  } else {
    Color mc = m.color();
    base.color = {color.r * mc.r, color.g * mc.g, color.b * mc.b, color.a * mc.a};
  }

  if (maskInteraction != SpriteMaskInteraction::None) {
    // A quad carries one clip rectangle, so a renderer is cut by the single mask in range that
    // overlaps it most. TODO(several overlapping masks): their union is not represented.
    Rect mine = bounds();
    const SpriteMask* best = nullptr;
    // Starting below zero lets the first mask in range become `best` even with no overlap, hence
    // the separate tests for an overlap above 0 further down. On a tie the mask found first stays.
    float bestOverlap = -1;
    for (SpriteMask* mask : World::FindObjectsOfType<SpriteMask>()) {
      if (!mask->sprite || !mask->Affects(base.sortingLayer, sortingOrder)) continue;
      float o = Overlap(mine, mask->WorldRect());
      if (o > bestOverlap) bestOverlap = o, best = mask;
    }
    // The two modes differ when no mask overlaps: an inside-only renderer submits nothing, while
    // an outside-only one is drawn whole.
    if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
      if (!best || bestOverlap <= 0) return;
      base.clip = best->WorldRect();
    } else if (best && bestOverlap > 0) {
      base.clip = best->WorldRect();
      base.clipInvert = true;
    }
  }

  Vec2 s = DrawSize();
  float x0 = -sprite->pivot.x * s.x, y0 = -sprite->pivot.y * s.y;
  Rect uv = sprite->UvRect();
  if (drawMode == SpriteDrawMode::Simple) {
    SubmitPatch(list, base, {x0, y0, s.x, s.y}, uv);
  } else if (drawMode == SpriteDrawMode::Sliced) {
    float ppu = sprite->pixelsPerUnit;
    const float* b = sprite->border;  // left, bottom, right, top in pixels
    float xs[4], ys[4];
    // Dividing by ppu turns border pixels into world units, so corners keep their size while the
    // middle stretches. A 32-pixel-wide sprite with side borders of 8, ppu 16 and size 4 is cut at
    // 0, 0.5, 3.5 and 4.
    SliceAxis(s.x, b[0] / ppu, b[2] / ppu, xs);
    SliceAxis(s.y, b[1] / ppu, b[3] / ppu, ys);
    // Texture cuts use the full borders even when SliceAxis has shrunk the geometry, so a squeezed
    // border still shows its whole image. Borders of 8 on a width of 32 cut at a quarter and three
    // quarters of the uv range.
    float us[4] = {uv.x, uv.x + uv.width * (b[0] / sprite->rect.width),
                   uv.x + uv.width * (1 - b[2] / sprite->rect.width), uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + uv.height * (b[1] / sprite->rect.height),
                   uv.y + uv.height * (1 - b[3] / sprite->rect.height), uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        SubmitPatch(list, base, {x0 + xs[i], y0 + ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                    {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
  } else {
    Vec2 tile = sprite->WorldSize();
    if (tile.x <= 0 || tile.y <= 0) return;
    // Whole tiles from the bottom-left corner; the last row and column are cut to fit.
    constexpr int kMaxTiles = 4096;
    // Counts tiles over all rows and is tested in both loops, so a tiny tile on a huge size cannot
    // flood the list. Once 4096 is reached, the rest of the area stays undrawn.
    int count = 0;
    for (float ty = 0; ty < s.y - 1e-6f && count < kMaxTiles; ty += tile.y) {
      float th = std::min(tile.y, s.y - ty);
      // The small tolerance stops a rounding remainder from adding a sliver of a column. For width
      // 2.5 and tile width 1 the columns are 1, 1 and 0.5 wide, and the last one takes half the uv
      // width.
      for (float tx = 0; tx < s.x - 1e-6f && count < kMaxTiles; tx += tile.x, ++count) {
        float tw = std::min(tile.x, s.x - tx);
        SubmitPatch(list, base, {x0 + tx, y0 + ty, tw, th},
                    {uv.x, uv.y, uv.width * tw / tile.x, uv.height * th / tile.y});
      }
    }
  }
}

void SpriteRenderer::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "sprite", sprite);
  Field(v, "color", color);
  Field(v, "flipX", flipX);
  Field(v, "flipY", flipY);
  Field(v, "drawMode", drawMode);
  Field(v, "size", size);
  Field(v, "sortingLayerName", sortingLayerName);
  Field(v, "sortingOrder", sortingOrder);
  // Not part of a saved renderer: a load keeps what the template or the scene gave it.
  Field(v, "maskInteraction", maskInteraction, kNoSave);
  // Visits the member itself, so a visitor that assigns another material leaves ownInstance_
  // behind and the next material() call clones again.
  Field(v, "sharedMaterial", material_);
}

}  // namespace engine
