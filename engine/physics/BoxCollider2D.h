// A rectangle attached to a game object that the physics queries find.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

/// The box is `size` wide and high, centred on `offset` in the object's local frame, and follows
/// the object's world position, rotation and scale (the lossy scale: the box stays a rectangle
/// under any parent chain). Queries see it while it is enabled on an object active in the
/// hierarchy and not destroyed; they filter by the object's layer, and callers look at its tag.
/// `isTrigger` is stored for the game's own use: queries report triggers like any other box.
///
/// The collider joins the physics world of the running engine when it is constructed and leaves
/// it when it is freed, so activity and enabling need no bookkeeping: queries check them live.
class BoxCollider2D final : public Component {
 public:
  BoxCollider2D();
  ~BoxCollider2D() override;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

  /// The box in world space, computed from the transform as it is now.
  OrientedBox WorldBox() const;
  /// World corners in the order (-x,-y), (+x,-y), (+x,+y), (-x,+y) of the collider's frame.
  std::array<Vec2, 4> WorldCorners() const;
  /// The axis-aligned world rectangle holding the box.
  Rect WorldBounds() const;

  /// Changes whenever offset or size change (setters or a field load); the physics world
  /// re-hashes a collider when this or its transform's world version moved.
  uint64_t shapeVersion() const { return shapeVersion_; }

  void Describe(FieldVisitor& v) override;

 private:
  friend class PhysicsWorld;
  void ShapeChanged();

  Vec2 offset_{0, 0};
  Vec2 size_{1, 1};
  bool isTrigger_ = false;
  uint64_t shapeVersion_ = 0;
  // Where the physics world keeps this collider; set by PhysicsWorld.
  uint32_t worldSlot_ = 0;
  uint64_t worldId_ = 0;
};

}  // namespace engine
