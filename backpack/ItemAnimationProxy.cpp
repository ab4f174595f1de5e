/*
 * Flies a copy of a sprite between two points, scaling and turning it, then destroys the copy's
 * object. FlyTo places the proxy and starts the Flight coroutine, which works out each frame's
 * position, scale and, through RotationAt, turn from the elapsed share of time. Scales, rotation
 * and time are read live, so ChangeSettings called in flight alters the rest of the way.
 */
#include "backpack/ItemAnimationProxy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;
// The copy flies in front of the items.
constexpr float kFlightDepth = -2;
constexpr int kFlightOrder = 16;

// fmod keeps the sign, so -90 stays -90 until 360 is added to give 270.
float Normalised(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

engine::Routine Flight(engine::Ref<ItemAnimationProxy> self, engine::Vec2 destination) {
  if (!self) co_return;
  const engine::Vec3 p = self->transform()->position();
  const engine::Vec3 from{p.x, p.y, kFlightDepth};
  const engine::Vec3 to{destination.x, destination.y, kFlightDepth};
  // With time 1 and 0.25 s frames the shares are 0, 0.25, 0.5 and 0.75; the object goes before a
  // share of 1 is drawn. A time of 0 skips the loop and destroys it at once.
  for (float t = 0; t < self->time; t += engine::Time::deltaTime()) {
    const float f = std::clamp(self->time > 0 ? t / self->time : 1.0f, 0.0f, 1.0f);
    const engine::Vec3 s0 = self->startScale, s1 = self->endScale;
    self->transform()->SetPosition(
        {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, kFlightDepth});
    self->transform()->SetLocalScale(
        {s0.x + (s1.x - s0.x) * f, s0.y + (s1.y - s0.y) * f, s0.z + (s1.z - s0.z) * f});
    self->transform()->SetRotation(self->RotationAt(f));
    co_await engine::NextFrame{};
    // The proxy may be destroyed during the wait, so the reference is tested before any further
    // use.
    if (!self) co_return;
  }
  engine::Destroy(self->gameObject());
}

}  // namespace

PD_REGISTER_COMPONENT(ItemAnimationProxy) {}

ItemAnimationProxy::ItemAnimationProxy() = default;
ItemAnimationProxy::~ItemAnimationProxy() = default;

void ItemAnimationProxy::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "isFlying", isFlying, engine::kRunTimeOnly);
  engine::Field(v, "startScale", startScale);
  engine::Field(v, "endScale", endScale);
  engine::Field(v, "startRotation", startRotation);
  engine::Field(v, "time", time);
}

void ItemAnimationProxy::CopySprite(const engine::SpriteRenderer& source) {
  if (auto* renderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true)) {
    renderer->sprite = source.sprite;
    renderer->sortingOrder = kFlightOrder;
  }
  if (auto* particles = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) {
    particles->shape.shapeType = engine::ParticleShapeType::Sprite;
    particles->shape.sprite = source.sprite;
    particles->shape.texture = source.sprite ? source.sprite->texture : nullptr;
  }
}

void ItemAnimationProxy::ChangeSettings(engine::Vec3 start, engine::Vec3 end,
                                        float startingRotation, float seconds) {
  startScale = start;
  endScale = end;
  startRotation = startingRotation;
  time = seconds;
}

void ItemAnimationProxy::FlyTo(engine::Vec2 start, engine::Vec2 destination) {
  if (isFlying) return;
  // Set before the routine starts, because Flight takes its starting point from the transform.
  transform()->SetPosition({start.x, start.y, 0});
  StartRoutine(FlyToRoutine(destination));
  isFlying = true;
}

engine::Routine ItemAnimationProxy::FlyToRoutine(engine::Vec2 destination) {
  return Flight(engine::Ref<ItemAnimationProxy>(this), destination);
}

float ItemAnimationProxy::RotationAt(float f) const {
  // Rotations about z as unit quaternions (w, z); the end is half a turn on from the start.
  const float a = Normalised(startRotation) * kPi / 360.0f;
  // The end is not wrapped: from 270 it is 450, whereas 90 would make the blend turn backwards.
  const float b = (Normalised(startRotation) + 180.0f) * kPi / 360.0f;
  const float w = (1 - f) * std::cos(a) + f * std::cos(b);
  const float z = (1 - f) * std::sin(a) + f * std::sin(b);
  // atan2 ignores the blend's length, so no separate normalising is needed. From a start of 0,
  // share 0.5 gives equal w and z, a half-angle of 45 degrees, doubled to 90.
  return 2 * std::atan2(z, w) * 180.0f / kPi;
}

}  // namespace game
