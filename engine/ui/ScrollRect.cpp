/*
 * Moves a content rect behind a viewport by dragging, and reports its normalized position. All
 * measuring happens in the viewport's local space: ContentBounds and ContentPositionInView convert
 * into it, and MoveContent converts back to world space. OnBeginDrag records the starting points,
 * OnDrag places the content relative to them, and OnEndDrag releases it. OnLateFrame then pulls
 * content back inside its bounds and, last, compares positions to decide whether to notify
 * listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_REGISTER_COMPONENT(ScrollRect) {}

namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(Rect r, int axis) { return axis == 0 ? r.x : r.y; }
float SizeAt(Rect r, int axis) { return axis == 0 ? r.width : r.height; }

// How much of an overshoot a drag shows: less and less as it grows, never a whole view.
float RubberDelta(float overStretching, float viewSize) {
  // Also keeps the division below from meeting a zero view size.
  if (viewSize <= 0) return 0;
  // An overshoot of 100 in a view of 200 gives k = 1 - 1 / 1.275, about 0.216, so about 43 units
  // show. k stays below 1, which keeps the result under the view size.
  float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
  return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  const RectTransform* v = viewRect();
  return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  const RectTransform* v = viewRect();
  const RectTransform* c = content.Get();
  if (!v || !c) return {};
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  // Starts inverted and beyond any expected coordinate, so the first corner sets both limits.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec3 w : corners) {
    Vec2 p = v->transform()->InverseTransformPoint(w).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Rect b{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  Rect view = v->rect();
  Vec2 pivot = c->pivot();
  // Content smaller than the view fills it, sitting on the side its pivot names.
  if (b.width < view.width) {
    float excess = view.width - b.width;
    // For content from 0 to 60 in a view from 0 to 100 with pivot 1, the bounds become -40 to 60.
    // OutOfBounds then asks for a move of 40, which puts the content against the right edge.
    b.x -= excess * pivot.x;
    b.width = view.width;
  }
  if (b.height < view.height) {
    float excess = view.height - b.height;
    b.y -= excess * pivot.y;
    b.height = view.height;
  }
  return b;
}

Vec2 ScrollRect::ContentPositionInView() const {
  const RectTransform* v = viewRect();
  const RectTransform* c = content.Get();
  if (!v || !c) return {};
  return v->transform()->InverseTransformPoint(c->transform()->position()).xy();
}

// Goes through world space, so the content need not be a direct child of the viewport. Its world z
// is kept, and its RectTransform picks up the new anchored position on its next Sync.
void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* v = viewRect();
  RectTransform* c = content.Get();
  if (!v || !c || (delta.x == 0 && delta.y == 0)) return;
  Vec2 target = ContentPositionInView() + delta;
  Vec3 world = v->transform()->TransformPoint(target);
  world.z = c->transform()->position().z;
  c->transform()->SetPosition(world);
}

Vec2 ScrollRect::OutOfBounds(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Rect view = ViewBounds(), bounds = ContentBounds();
  bool enabled[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    float min = At(bounds, axis) + At(delta, axis);
    float max = min + SizeAt(bounds, axis);
    // A negative minOffset is a gap at the low edge, a positive maxOffset one at the high edge.
    // Bounds are at least as large as the view, so both cannot be real gaps at once. The tolerance
    // keeps rounding noise from counting as out of bounds.
    float minOffset = At(view, axis) - min;
    float maxOffset = At(view, axis) + SizeAt(view, axis) - max;
    if (minOffset < -0.001f)
      At(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      At(offset, axis) = maxOffset;
  }
  return offset;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  Rect view = ViewBounds(), bounds = ContentBounds();
  float hidden = SizeAt(bounds, axis) - SizeAt(view, axis);
  // Nothing to scroll, so a ratio would divide by about zero; the answer is just which side the
  // content is displaced to.
  if (hidden <= 0.0001f) return At(view, axis) > At(bounds, axis) ? 1.0f : 0.0f;
  return (At(view, axis) - At(bounds, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
  if (!content) return;
  Rect view = ViewBounds(), bounds = ContentBounds();
  float hidden = SizeAt(bounds, axis) - SizeAt(view, axis);
  // Inverse of NormalizedOnAxis: with a view starting at 0, 200 units hidden and a value of 0.25,
  // the content's low edge goes to -50. Values outside 0 to 1 are not clamped here.
  float targetMin = At(view, axis) - value * hidden;
  Vec2 delta;
  At(delta, axis) = targetMin - At(bounds, axis);
  MoveContent(delta);
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedOnAxis(0, p.x);
  SetNormalizedOnAxis(1, p.y);
}

// Converts the pointer to viewport space rather than testing it: points outside the view succeed
// too, so a drag can continue beyond the edge. It fails without a view rect or when the view is
// scaled to zero.
bool ScrollRect::PointerInView(const PointerEventData& e, Vec2& local) const {
  const RectTransform* v = viewRect();
  if (!v) return false;
  const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  return v->ScreenPointToLocalPoint(e.position, canvas ? canvas->eventCamera() : nullptr, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
  if (!PointerInView(e, pointerStart_)) return;
  contentStart_ = ContentPositionInView();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled())
    return;
  Vec2 local;
  if (!PointerInView(e, local)) return;
  Vec2 current = ContentPositionInView();
  // Measured from the start of the drag, not from the last event, so the resistance applied below
  // does not build up from one event to the next.
  Vec2 target = contentStart_ + (local - pointerStart_);
  // A disabled axis keeps its current position, which makes its part of the move zero.
  if (!horizontal) target.x = current.x;
  if (!vertical) target.y = current.y;
  Vec2 offset = OutOfBounds(target - current);
  // Puts the content exactly at the edge, which is the final answer for Clamped. Elastic then
  // gives back part of the overshoot: for an offset of -100 in a view of 200, about 43 units
  // remain visible past the edge.
  target += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = ViewBounds();
    if (offset.x != 0) target.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) target.y -= RubberDelta(offset.y, view.height);
  }
  MoveContent(target - current);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnLateFrame() {
  if (!content) return;
  if (!dragging_ && movementType != MovementType::Unrestricted) {
    Vec2 off = OutOfBounds({0, 0});
    if (off.x != 0 || off.y != 0) {
      float k = 1;
      // Exponential easing, independent of frame rate: at elasticity 0.1 and a frame of 1/60
      // second, k is 1 - exp(-0.5), about 0.39. After `elasticity` seconds about 5% of the
      // overshoot is left. Unscaled time keeps it running while game time is paused. Clamped, or
      // an elasticity of 0, corrects in one step.
      if (movementType == MovementType::Elastic && elasticity > 0)
        k = 1 - std::exp(-3 * Time::unscaledDeltaTime() / elasticity);
      // The last fraction of a unit snaps, so easing ends.
      if (std::fabs(off.x) * (1 - k) < 0.1f && std::fabs(off.y) * (1 - k) < 0.1f) k = 1;
      MoveContent(off * k);
    }
  }
  Vec2 pos = ContentPositionInView();
  // Compared after the correction above, so a frame's drag and easing lead to a single report. The
  // first pass only records a baseline and notifies nobody.
  if (reportedOnce_ && pos == lastReported_) return;
  bool first = !reportedOnce_;
  reportedOnce_ = true;
  // Stored before the listeners run, so content moved by a listener differs from it next frame and
  // is reported then.
  lastReported_ = pos;
  if (!first) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "content", content);
  Field(v, "viewport", viewport);
  Field(v, "horizontal", horizontal);
  Field(v, "vertical", vertical);
  Field(v, "movementType", movementType);
  Field(v, "elasticity", elasticity);
  Field(v, "onValueChanged", onValueChanged);
}

}  // namespace engine
