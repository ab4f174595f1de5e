/*
 * Keeps the named counters in a plain vector searched from the front, so a lookup takes longer as
 * the list grows. AddStat and SetStat both go through Find and differ only in how they write to a
 * match. Other code reaches the tracker through one static reference, which OnCreate claims and
 * the engine reset empties.
 */
#include "progression/PlayerStatTracking.h"

#include <algorithm>
#include <cctype>

#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {

// Reads as null once the instance's object is destroyed, so a later copy can take over.
engine::Ref<PlayerStatTracking>& InstanceRef() {
  static engine::Ref<PlayerStatTracking> instance;
  return instance;
}

}  // namespace

PD_REGISTER_COMPONENT(PlayerStatTracking) {}

// The function-local static lives until the process ends, so without this reset it would outlast
// the engine whose object it refers to.
PD_RESET_WITH_ENGINE(PlayerStatTracking) { InstanceRef().Reset(); }

void PlayerStatTracking::Stat::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "name", name);
  engine::Field(v, "value", value);
}

PlayerStatTracking* PlayerStatTracking::main() { return InstanceRef().Get(); }

void PlayerStatTracking::OnCreate() { engine::ClaimSingleInstance(InstanceRef(), this); }

// With "Energy used" at 3, adding 2 to "energy USED" gives 5 under the first spelling.
void PlayerStatTracking::AddStat(const std::string& name, int amount) {
  if (Stat* stat = Find(name))
    stat->value += amount;
  else
    stats.push_back({name, amount});
}

// The pointer aims into `stats`, and a push_back may reallocate the vector, so use it at once and
// don't store it.
PlayerStatTracking::Stat* PlayerStatTracking::Find(const std::string& name) {
  for (Stat& stat : stats)
    if (engine::EqualsIgnoreCase(stat.name, name)) return &stat;
  return nullptr;
}

void PlayerStatTracking::SetStat(const std::string& name, int value) {
  if (Stat* stat = Find(name))
    stat->value = value;
  else
    stats.push_back({name, value});
}

void PlayerStatTracking::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "gamesSavedandLoaded", gamesSavedandLoaded, engine::kNoTemplate);
  engine::Field(v, "stats", stats, engine::kNoTemplate);
}

}  // namespace game
