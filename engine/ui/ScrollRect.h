// A viewport the player drags to move a larger content rect inside it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

/// Dragging moves `content` with the pointer along the enabled axes; there is no inertia.
/// Clamped keeps the content covering the viewport at all times; Elastic lets a drag pull it past
/// the edge with growing resistance and eases it back over about `elasticity` seconds once the
/// drag ends; Unrestricted never holds it. Content smaller than the viewport counts as filling it,
/// aligned by the content's pivot.
///
/// The normalized position is, per axis, 0 when the content's left (bottom) edge is at the
/// viewport's and 1 when its right (top) edge is. onValueChanged reports it whenever the content
/// moved during a frame, whatever moved it. The content is assumed not rotated relative to the
/// viewport. `viewport` defaults to the scroll rect's own rect.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  PD_NESTED_ENUM(MovementType, int, Unrestricted = 0, Elastic = 1, Clamped = 2);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  UIEvent<Vec2> onValueChanged;

  Vec2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(0, v); }
  float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(1, v); }
  bool dragging() const { return dragging_; }
  /// The rect content is seen through.
  RectTransform* viewRect() const;

  /// Bounds in the viewport's local space: the viewport's rect, and the content's (grown to the
  /// viewport's size when smaller).
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  /// Moves the content by `delta` in the viewport's local space.
  void MoveContent(Vec2 delta);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  void Describe(FieldVisitor& v) override;

 protected:
  void OnLateFrame() override;

 private:
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float v);
  /// How far the content must move (viewport space) to be back in bounds after moving by `delta`.
  Vec2 OutOfBounds(Vec2 delta) const;
  bool PointerInView(const PointerEventData& e, Vec2& local) const;
  Vec2 ContentPositionInView() const;

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;  // content position in viewport space when the drag began
  Vec2 lastReported_;
  bool reportedOnce_ = false;
};

}  // namespace engine
