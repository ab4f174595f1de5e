/*
 * Moves an object in a straight line towards a target and destroys it on arrival or when the
 * target is gone. The target's position is read afresh each frame, so a moving target is chased.
 */
#include "progression/FakeGold.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
constexpr float kSpeed = 14;
constexpr float kArrived = 0.1f;
}  // namespace

PD_REGISTER_COMPONENT(FakeGold) {}

void FakeGold::OnFrame() {
  if (!dest) {
    engine::Destroy(gameObject());
    return;
  }
  const engine::Vec3 here = transform()->position();
  const engine::Vec3 target = dest->position();
  const engine::Vec3 toTarget = target - here;
  const float distance = toTarget.Length();
  const float step = kSpeed * engine::Time::deltaTime();
  // In a 0.1 s frame the step is 1.4: from 2.8 away it covers half the way, from 1.0 away it lands
  // on the target. Taking the target when distance is 0 also avoids dividing by zero.
  const engine::Vec3 next = distance <= step ? target : here + toTarget * (step / distance);
  transform()->SetPosition(next);
  if ((target - next).Length() < kArrived) engine::Destroy(gameObject());
}

void FakeGold::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "dest", dest);
}

}  // namespace game
