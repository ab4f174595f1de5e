/*
 * Turns pointer positions and calls from code into a bounded number and lays out the fill and
 * handle to match. Pressing and dragging both go through MoveTo, which works out a fraction for
 * SetNormalizedValue; that becomes a value for SetValue, where clamping, the new anchors and the
 * event happen. Enabling and late frames refresh only the anchors, so a change to the range fields
 * is shown without raising the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_REGISTER_COMPONENT(Slider) {
  TypeRegistry::Base(typeid(Slider), typeid(Selectable));
  TypeRegistry::Method<Slider, float>("SetValue", &Slider::SetValue);
}

float Slider::Clamp(float v) const {
  // std::clamp needs its low bound first, so the bounds are sorted; a slider with minValue above
  // maxValue still works.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = float(RoundToEven(v));
  return v;
}

// Clamped on reading, because the range fields can change after value_ was stored: a stored 8
// reads as 5 once maxValue drops to 5.
float Slider::value() const { return Clamp(value_); }

void Slider::SetValue(float v) {
  float old = value();
  value_ = Clamp(v);
  // The anchors move before the event, so listeners already see the new layout.
  UpdateVisuals();
  if (value_ != old) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (minValue == maxValue) return 0;
  // Also holds for a reversed range: with minValue 10, maxValue 0 and value 7.5, -2.5 / -10 gives
  // 0.25.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float n = normalizedValue();
  auto along = [axis](Vec2 v, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
  };
  if (RectTransform* fill = fillRect.Get()) {
    // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; across the other axis it
    // stretches over the full parent.
    Vec2 min = along({0, 0}, reverse ? 1 - n : 0);
    Vec2 max = along({1, 1}, reverse ? 1 : n);
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reverse ? 1 - n : n;
    handle->SetAnchors(along({0, 0}, at), along({1, 1}, at));
  }
}

void Slider::MoveTo(const PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.Get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.Get()) area = f->parentRect();
  if (!area) area = gameObject()->GetComponent<RectTransform>();
  if (!area) return;
  const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  Vec2 local;
  if (!area->ScreenPointToLocalPoint(e.position, canvas ? canvas->eventCamera() : nullptr, local))
    return;
  Rect r = area->rect();
  int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  float extent = axis == 0 ? r.width : r.height;
  if (extent <= 0) return;
  // Measured from the rect's own edge, which need not be 0: with x = -100, width 200 and local.x =
  // -50, n is 50 / 200 = 0.25, or 0.75 after the flip for RightToLeft.
  float n = axis == 0 ? (local.x - r.x) / extent : (local.y - r.y) / extent;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) { MoveTo(e); }

void Slider::OnDrag(PointerEventData& e) { MoveTo(e); }

void Slider::OnEnable() { UpdateVisuals(); }

// Designers and code may change the range or the fill between value changes.
void Slider::OnLateFrame() { UpdateVisuals(); }

void Slider::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "minValue", minValue);
  Field(v, "maxValue", maxValue);
  Field(v, "wholeNumbers", wholeNumbers);
  Field(v, "direction", direction);
  Field(v, "value", value_);
  Field(v, "fillRect", fillRect);
  Field(v, "handleRect", handleRect);
  Field(v, "onValueChanged", onValueChanged);
}

}  // namespace engine
