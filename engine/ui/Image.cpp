/*
 * Turns a sprite into textured quads for the canvas and tells the layout how large the sprite
 * would like to be. Populate reads the current rect and picks the simple, sliced or filled path;
 * each cuts positions and texture coordinates by matching fractions, so the picture stays in
 * register. FittedRect narrows the area for the simple and filled paths, while slicing uses the
 * whole rect. Enabling or disabling the image asks for a new layout, and LayoutSettingsChanged
 * reports a swapped sprite or type.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_REGISTER_COMPONENT(Image) {
  TypeRegistry::Method<Image>("SetNativeSize", &Image::SetNativeSize);
}

namespace {
// Canvas units per sprite pixel: one at 100 pixels per unit.
float UnitsPerPixel(const Sprite& s) {
  return s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1.0f;
}

Rect UvOf(const Sprite* s) {
  // Without a texture of positive size the full 0..1 range is used, which also covers the plain
  // colour quad.
  if (!s || !s->texture || s->texture->width <= 0 || s->texture->height <= 0) return {0, 0, 1, 1};
  return s->UvRect();
}

// A quad over the part (u0..u1, v0..v1) of `r`, textured by the same part of `uv`.
DrawQuad Part(const Sprite* s, Color c, Rect r, Rect uv, float u0, float v0, float u1, float v1) {
  DrawQuad q;
  // The quad holds a bare pointer, so the sprite's texture must outlive the quads made from it.
  q.texture = s ? s->texture.get() : nullptr;
  q.color = c;
  float x0 = r.x + r.width * u0, x1 = r.x + r.width * u1;
  float y0 = r.y + r.height * v0, y1 = r.y + r.height * v1;
  float s0 = uv.x + uv.width * u0, s1 = uv.x + uv.width * u1;
  float t0 = uv.y + uv.height * v0, t1 = uv.y + uv.height * v1;
  // Corners run lower left, lower right, upper right, upper left; the uv entries below must keep
  // the same order.
  q.corners[0] = {x0, y0};
  q.corners[1] = {x1, y0};
  q.corners[2] = {x1, y1};
  q.corners[3] = {x0, y1};
  q.uv[0] = {s0, t0};
  q.uv[1] = {s1, t0};
  q.uv[2] = {s1, t1};
  q.uv[3] = {s0, t1};
  return q;
}
}  // namespace

Vec2 Image::nativeSize() const {
  if (!sprite) return {};
  float k = UnitsPerPixel(*sprite);
  return {sprite->rect.width * k, sprite->rect.height * k};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  // The anchors are brought together first because the size delta equals the size only when they
  // coincide.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(nativeSize());
}

float Image::preferredWidth() const {
  if (!sprite) return 0;
  // A sliced image needs room for its borders alone, as the middle can shrink to nothing. Borders
  // of 12 and 12 at 200 pixels per unit ask for 24 * 0.5 = 12.
  if (type == Type::Sliced) return (sprite->border[0] + sprite->border[2]) * UnitsPerPixel(*sprite);
  return nativeSize().x;
}

float Image::preferredHeight() const {
  if (!sprite) return 0;
  if (type == Type::Sliced) return (sprite->border[1] + sprite->border[3]) * UnitsPerPixel(*sprite);
  return nativeSize().y;
}

bool Image::LayoutSettingsChanged() {
  // Just the inputs of the preferred size are compared, so animating fillAmount triggers no
  // rebuild. The remembered sprite starts as null, so an image with a sprite reports a change on
  // the first call.
  bool changed = sprite.get() != lastSprite_ || type != lastType_;
  lastSprite_ = sprite.get();
  lastType_ = type;
  return changed;
}

Rect Image::FittedRect(Rect r) const {
  if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 ||
      r.width <= 0 || r.height <= 0)
    return r;
  const RectTransform* rt = rectTransform();
  Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
  float spriteRatio = sprite->rect.width / sprite->rect.height;
  // A sprite wider than the rect keeps the full width and loses height; otherwise the reverse. The
  // pivot decides where the spare space goes: a 200 by 100 sprite in a 100 by 100 rect becomes 50
  // high, and pivot y 0.5 moves it up by 25.
  if (spriteRatio > r.width / r.height) {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::AddSimple(std::vector<DrawQuad>& out, Rect r) const {
  out.push_back(Part(sprite.get(), color, FittedRect(r), UvOf(sprite.get()), 0, 0, 1, 1));
}

void Image::AddSliced(std::vector<DrawQuad>& out, Rect r) const {
  Rect uv = UvOf(sprite.get());
  if (!sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0) return AddSimple(out, r);
  float k = UnitsPerPixel(*sprite);
  // Borders in canvas units: left, bottom, right, top.
  float b[4] = {sprite->border[0] * k, sprite->border[1] * k, sprite->border[2] * k,
                sprite->border[3] * k};
  // Two borders wider than the rect together are scaled by one factor so they meet without
  // overlapping: 30 and 30 in a width of 40 become 20 each. Each axis is scaled on its own.
  float shrinkX = b[0] + b[2] > r.width && b[0] + b[2] > 0 ? r.width / (b[0] + b[2]) : 1.0f;
  float shrinkY = b[1] + b[3] > r.height && b[1] + b[3] > 0 ? r.height / (b[1] + b[3]) : 1.0f;
  float xs[4] = {r.x, r.x + b[0] * shrinkX, r.x + r.width - b[2] * shrinkX, r.x + r.width};
  float ys[4] = {r.y, r.y + b[1] * shrinkY, r.y + r.height - b[3] * shrinkY, r.y + r.height};
  // Texture cuts stay at the full border sizes even when the drawn borders shrink, so the corners
  // are squeezed, not cropped.
  float us[4] = {uv.x, uv.x + uv.width * sprite->border[0] / sprite->rect.width,
                 uv.x + uv.width * (1 - sprite->border[2] / sprite->rect.width), uv.x + uv.width};
  float vs[4] = {uv.y, uv.y + uv.height * sprite->border[1] / sprite->rect.height,
                 uv.y + uv.height * (1 - sprite->border[3] / sprite->rect.height),
                 uv.y + uv.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips cells without area, such as the columns of a zero border or a middle squeezed away.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      Rect cellUv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      out.push_back(Part(sprite.get(), color, cell, cellUv, 0, 0, 1, 1));
    }
}

void Image::AddFilled(std::vector<DrawQuad>& out, Rect r) const {
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  r = FittedRect(r);
  Rect uv = UvOf(sprite.get());
  switch (fillMethod) {
    // Rect and texture are cut at the same fraction, so the sprite is uncovered rather than
    // squashed. Here and in the vertical case any origin other than 1 acts as 0.
    case FillMethod::Horizontal:
      if (fillOrigin == 1)
        out.push_back(Part(sprite.get(), color, r, uv, 1 - amount, 0, 1, 1));
      else
        out.push_back(Part(sprite.get(), color, r, uv, 0, 0, amount, 1));
      return;
    case FillMethod::Vertical:
      if (fillOrigin == 1)
        out.push_back(Part(sprite.get(), color, r, uv, 0, 1 - amount, 1, 1));
      else
        out.push_back(Part(sprite.get(), color, r, uv, 0, 0, 1, amount));
      return;
    case FillMethod::Radial360:
      AddRadial(out, r, uv);
      return;
  }
}

void Image::AddRadial(std::vector<DrawQuad>& out, Rect r, Rect uv) const {
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  // A full circle is one plain quad. AddSimple fits the rect again, but an already fitted rect has
  // the sprite's ratio and keeps its size, apart from rounding.
  if (amount >= 1) return AddSimple(out, r);
  // Angles in degrees, counter-clockwise from +x, in the unit square of the rect.
  static const float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
  // The clamp keeps an origin outside 0..3 from reading past the table.
  float start = kStart[std::clamp(fillOrigin, 0, 3)];
  float sweep = 360 * amount;
  // The loop below walks upwards in angle, so a clockwise fill begins at its far end. A quarter
  // from the top covers 0 to 90 degrees, the upper right part.
  float a0 = fillClockwise ? start - sweep : start;
  float a1 = a0 + sweep;
  auto boundary = [](float deg) {
    float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    // Dividing by the larger component pushes the point from the circle out to the square's edge:
    // 45 degrees lands on the corner (1, 1). That component is at least about 0.7, so it cannot be
    // zero.
    float m = std::max(std::fabs(c), std::fabs(s));
    return Vec2{0.5f + 0.5f * c / m, 0.5f + 0.5f * s / m};
  };
  auto emit = [&](Vec2 p, Vec2 q) {
    const Vec2 pts[4] = {{0.5f, 0.5f}, p, q, q};
    DrawQuad quad;
    quad.texture = sprite ? sprite->texture.get() : nullptr;
    quad.color = color;
    for (int i = 0; i < 4; ++i) {
      quad.corners[i] = {r.x + r.width * pts[i].x, r.y + r.height * pts[i].y};
      quad.uv[i] = {uv.x + uv.width * pts[i].x, uv.y + uv.height * pts[i].y};
    }
    out.push_back(quad);
  };
  // Between corner directions the square's edge is straight, so each piece is one triangle
  // (drawn as a quad with a repeated corner).
  float a = a0;
  while (a < a1) {
    // Finds the next corner direction strictly beyond a, so the loop moves on: 0 gives 45, and 45
    // gives 135. A sweep from 0 to 90 is thus split at 45 into two triangles, and the corner
    // itself is not cut off.
    float nextCorner = std::floor((a - 45) / 90) * 90 + 45 + 90;
    float b = std::min(a1, nextCorner);
    emit(boundary(a), boundary(b));
    a = b;
  }
}

void Image::Populate(std::vector<DrawQuad>& out) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  switch (type) {
    case Type::Simple:
      return AddSimple(out, r);
    case Type::Sliced:
      return AddSliced(out, r);
    case Type::Filled:
      return AddFilled(out, r);
  }
}

// Its native size may shape a parent's layout.
void Image::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

// A disabled image no longer counts as a layout element, so the sizes it shaped have to be worked
// out again.
void Image::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void Image::Describe(FieldVisitor& v) {
  Graphic::Describe(v);
  Field(v, "sprite", sprite);
  Field(v, "type", type);
  Field(v, "fillMethod", fillMethod);
  Field(v, "fillAmount", fillAmount);
  Field(v, "fillOrigin", fillOrigin);
  Field(v, "fillClockwise", fillClockwise);
  Field(v, "preserveAspect", preserveAspect);
}

}  // namespace engine
