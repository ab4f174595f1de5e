/*
 * Moves a visual through a list of points at constant speed, from the last point to the first,
 * then lets it linger briefly and destroys its object.
 */
#include "combat/ManaFlow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
constexpr float kSpeed = 10;        // units per second
constexpr float kArrived = 0.001f;  // planar distance that counts as on the point
constexpr float kLingerSeconds = 0.5f;
}  // namespace

PD_REGISTER_COMPONENT(ManaFlow) {}

ManaFlow::ManaFlow() = default;
ManaFlow::~ManaFlow() = default;

// Takes the list by value, since the routine consumes it over many frames. An empty list goes
// straight to the linger.
engine::Routine ManaFlow::FlowManaAnimation(std::vector<engine::Vec2> vecs) {
  while (!vecs.empty()) {
    const engine::Vec2 destination = vecs.back();
    const engine::Vec3 at = transform()->position();
    const float dx = destination.x - at.x, dy = destination.y - at.y;
    const float distance = std::hypot(dx, dy);
    if (distance <= kArrived) {
      // Landed: the next point is taken in this same frame.
      transform()->SetPosition({destination.x, destination.y, 0});
      vecs.pop_back();
      continue;
    }
    // A 0.02 s frame gives a step of 0.2; with 0.15 left, the visual lands on the point instead of
    // overshooting.
    const float step = kSpeed * engine::Time::deltaTime();
    if (step >= distance)
      transform()->SetPosition({destination.x, destination.y, at.z});
    else
      transform()->SetPosition({at.x + dx / distance * step, at.y + dy / distance * step, at.z});
    co_await engine::NextFrame{};
  }
  co_await engine::WaitSeconds{kLingerSeconds};
  engine::Destroy(gameObject());
}

}  // namespace game
