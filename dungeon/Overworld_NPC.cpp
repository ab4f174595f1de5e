#include "dungeon/Overworld_NPC.h"

#include <vector>

#include "dungeon/Overworld_Building.h"
#include "dungeon/Overworld_FollowPath.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

PD_REGISTER_COMPONENT(Overworld_NPC) {}

void Overworld_NPC::OnFirstFrame() {
  if (!followPath) followPath = gameObject()->GetComponent<Overworld_FollowPath>();
  const std::vector<Overworld_Building*> buildings =
      engine::World::FindObjectsOfType<Overworld_Building>();
  if (buildings.empty() || !followPath) return;
  // The draw runs from 0 to the count minus 2 inclusive, so the last building listed is never
  // chosen; with one building the range is empty and the draw gives 0.
  const int first = 0, last = static_cast<int>(buildings.size()) - 2;
  const int chosen = engine::Random::Range(first, last + 1);
  followPath->FindNewPath(buildings[static_cast<size_t>(chosen)]->Door());
}

void Overworld_NPC::OnFrame() {
  if (followPath && followPath->ReachedDestination()) engine::Destroy(gameObject());
}

void Overworld_NPC::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "followPath", followPath);
}

}  // namespace game
