/*
 * Enters each body in the current physics world and carries out its fixed step: gravity and spin,
 * then at most one move, by request, by colliding circle or by plain velocity.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PD_REGISTER_COMPONENT(Rigidbody2D) {}

Rigidbody2D::Rigidbody2D() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) {
    w->AddBody(this);
    worldId_ = w->id();
  }
}

Rigidbody2D::~Rigidbody2D() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // A world made later has another id, so a body that outlives its own world leaves the new one
  // alone.
  if (w && w->id() == worldId_) w->RemoveBody(this);
}

void Rigidbody2D::Step(float dt) {
  if (!simulated_ || bodyType_ == BodyType::Static || !isActiveAndEnabled()) return;
  // From rest with scale 1 and dt 0.02, velocity.y becomes -0.1962.
  if (bodyType_ == BodyType::Dynamic) velocity_.y += kGravity * gravityScale_ * dt;
  Transform* t = transform();
  if (angularVelocity_ != 0) t->Rotate(angularVelocity_ * dt);
  if (pendingMove_) {
    Vec3 p = t->position();
    t->SetPosition({pendingMove_->x, pendingMove_->y, p.z});
    pendingMove_.reset();
    // Returning here skips MoveCircle, so the jump reports no contacts in this step.
    return;
  }
  if (auto* circle = gameObject()->GetComponent<CircleCollider2D>(); circle && circle->enabled()) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
      w->MoveCircle(*this, *circle, dt);
      // MoveCircle has already written the position; going on would apply the velocity twice.
      return;
    }
  }
  if (velocity_ == Vec2{0, 0}) return;
  Vec3 p = t->position();
  t->SetPosition({p.x + velocity_.x * dt, p.y + velocity_.y * dt, p.z});
}

void Rigidbody2D::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "bodyType", bodyType_);
  Field(v, "velocity", velocity_);
  Field(v, "gravityScale", gravityScale_);
  Field(v, "angularVelocity", angularVelocity_);
  Field(v, "simulated", simulated_);
}

}  // namespace engine
