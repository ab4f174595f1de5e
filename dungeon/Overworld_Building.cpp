/*
 * Runs a countdown each frame and, when it is spent, restarts it and creates one townsperson at
 * Door(), the same point Overworld_NPC plans its walks to.
 */
#include "dungeon/Overworld_Building.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

namespace game {

PD_REGISTER_COMPONENT(Overworld_Building) {}

namespace {
constexpr float kDoorBelow = 3;
// The wait between townsfolk, a whole number of seconds from the first to the last inclusive.
constexpr int kFewestSeconds = 5, kMostSeconds = 6;
}  // namespace

engine::Vec2 Overworld_Building::Door() const {
  const engine::Vec3 at = transform()->position();
  return {at.x, at.y - kDoorBelow};
}

void Overworld_Building::OnFrame() {
  if (timeToSpawn > 0) {
    timeToSpawn -= engine::Time::deltaTime();
    return;
  }
  // Range leaves out its upper bound, so Range(5, 7) gives 5 or 6; any overshoot below 0 is
  // dropped.
  timeToSpawn = static_cast<float>(engine::Random::Range(kFewestSeconds, kMostSeconds + 1));
  // The wait has already restarted, so without a template the building stays idle until the next
  // one ends.
  if (!npc) return;
  const engine::Vec2 door = Door();
  engine::Instantiate(*npc, engine::Vec3{door.x, door.y, transform()->position().z}, 0.0f, nullptr);
}

void Overworld_Building::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "npc", npc);
  engine::Field(v, "timeToSpawn", timeToSpawn);
}

}  // namespace game
