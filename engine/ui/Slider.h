// A control for a number between a minimum and a maximum, dragged along its rect.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

/// The value stays within [minValue, maxValue] and is whole (rounded half to even) with
/// wholeNumbers. Every change of the value, from a drag or from code, invokes onValueChanged with
/// the new value; setting the value it already has does nothing. The fill rect's anchors span from
/// the start to the value and the handle's anchors sit at the value, along `direction`.
/// Pressing or dragging moves the value to the pointer, measured across the handle's parent rect
/// (or the fill's parent, or the slider's own rect).
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  PD_NESTED_ENUM(Direction, int, LeftToRight = 0, RightToLeft = 1, BottomToTop = 2,
                 TopToBottom = 3);

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  float value() const;
  void SetValue(float v);
  /// The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnLateFrame() override;

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void MoveTo(const PointerEventData& e);
  float value_ = 0;
};

}  // namespace engine
