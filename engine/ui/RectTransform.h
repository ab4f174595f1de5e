// The rectangle of a UI object: anchors, pivot and size relative to the parent's rectangle.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

/// Lives beside the Transform of every UI object and keeps that Transform's local position in step
/// with its anchors and pivot: the local position is the pivot's place in the parent's local space,
/// so Transform::position() of a UI object is meaningful in canvas space (reference pixels for a
/// screen-space overlay canvas).
///
/// The parent's rectangle is that of the parent's RectTransform; a rect whose parent has none (a
/// root canvas, say) measures its anchors against an empty rectangle at the parent's origin, so its
/// anchored position is its local position and its size is its sizeDelta.
///
/// Anchored position and local position are one value seen two ways: code that moves the Transform
/// directly (a tween, SetParent keeping the world position) moves the anchored position too.
/// Changing a rectangle's size keeps the anchored positions of everything below it.
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  /// Creates an active game object with a RectTransform at its anchors (anchored position 0),
  /// under `parent` when one is given.
  static RectTransform* Create(const std::string& name, Transform* parent = nullptr);
  /// Creates one under another rect.
  static RectTransform* Create(const std::string& name, RectTransform* parent);

  Vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 v);
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 v);
  /// Both anchors at once (one layout change instead of two).
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 v);
  /// The pivot's offset from the anchor reference point (the anchors' rectangle, interpolated by
  /// the pivot), in the parent's local units.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 v);
  /// Size minus the size of the anchors' rectangle (the size itself when both anchors meet).
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v);
  /// Lower-left corner relative to the lower-left anchor, and upper-right relative to the
  /// upper-right anchor. Setting one keeps the other edge where it is.
  Vec2 offsetMin() const;
  void SetOffsetMin(Vec2 v);
  Vec2 offsetMax() const;
  void SetOffsetMax(Vec2 v);
  /// Sets the size along one axis, keeping anchors and pivot (the sizeDelta absorbs the change).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The rectangle in this object's local space: its origin is the pivot.
  Rect rect() const;
  Vec2 size() const;
  /// Corners in world space in the order bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]) const;
  /// The same corners in this object's local space.
  void GetLocalCorners(Vec3 corners[4]) const;
  /// The RectTransform of the parent object, or null.
  RectTransform* parentRect() const;
  /// True when a world point falls inside the rectangle (tested in local space, so rotated and
  /// scaled rects are exact).
  bool ContainsWorldPoint(Vec3 world) const;

  /// Converts a screen point (reference pixels) to this rect's local space. `camera` is the camera
  /// of a camera-space or world-space canvas, or null for an overlay canvas (screen = world).
  bool ScreenPointToLocalPoint(Vec2 screenPoint, const Camera* camera, Vec2& local) const;
  /// A world point as a screen point through `camera`, or its xy when there is no camera.
  static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
  static Vec3 ScreenToWorldPoint(const Camera* camera, Vec2 screen);

  /// Settles the link with the Transform now: a rect loaded from data writes its local position,
  /// a rect added in code adopts the local position the object already has.
  void EnsureApplied();

  void Describe(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float AxisSize(int axis) const;
  Vec2 AnchorReference() const;
  /// Re-reads the anchored position from the Transform if someone moved the Transform directly.
  void Sync() const;
  /// Writes this rect's local position and those of every rect below it.
  void ApplySubtree();
  void SyncSubtree() const;
  void WriteLocalPosition();
  /// Runs a change to this rect's geometry keeping anchored positions below it.
  template <class F>
  void ChangeGeometry(F&& change);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  // Fresh: added in code, adopts the Transform's position on first use. Loaded: the anchored
  // position came from data and is written out on first use. Live: linked.
  enum class Link { Fresh, Loaded, Live };
  mutable Vec2 anchored_{};
  mutable Vec2 written_{};  // the local xy last written to (or read from) the Transform
  mutable Link link_ = Link::Fresh;
};

}  // namespace engine
