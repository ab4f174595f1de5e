/*
 * Ties a local offset and size to the physics world, which hears of each effective change through
 * ShapeChanged. World geometry is rebuilt from the transform on each call, and corners and bounds
 * both derive from WorldBox.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PD_REGISTER_COMPONENT(BoxCollider2D) {}

BoxCollider2D::BoxCollider2D() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(this);
}

BoxCollider2D::~BoxCollider2D() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // The current world may not be the one this collider joined; the id check keeps it from being
  // removed from another.
  if (w && w->id() == worldId_) w->RemoveCollider(this);
}

void BoxCollider2D::ShapeChanged() {
  ++shapeVersion_;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->MarkShapesChanged();
}

void BoxCollider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

OrientedBox BoxCollider2D::WorldBox() const {
  const Transform* t = transform();
  if (!t) return OrientedBox::FromAngle(offset_, size_, 0);
  Vec3 scale = t->lossyScale();
  // Magnitudes keep a mirrored box positive: size (1, 2) under scale (-3, 0.5) gives (3, 1).
  Vec2 worldSize{size_.x * std::abs(scale.x), size_.y * std::abs(scale.y)};
  return OrientedBox::FromAngle(t->TransformPoint(Vec3(offset_)).xy(), worldSize, t->rotation());
}

std::array<Vec2, 4> BoxCollider2D::WorldCorners() const { return WorldBox().Corners(); }

Rect BoxCollider2D::WorldBounds() const { return WorldBox().Bounds(); }

void BoxCollider2D::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "offset", offset_);
  Field(v, "size", size_);
  Field(v, "isTrigger", isTrigger_);
  // A load writes the fields past the setters, so the change is announced here.
  if (v.IsReading()) ShapeChanged();
}

}  // namespace engine
