/*
 * Appends the item's reward templates to the run director's reward list on each use of the effect.
 * The director is looked up each time, and without one the use has no effect. Null entries are
 * skipped.
 */
#include "items/SpecialItemSpawn.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Template.h"
#include "items/Item2.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(SpecialItemSpawn) {}

SpecialItemSpawn::SpecialItemSpawn() = default;
SpecialItemSpawn::~SpecialItemSpawn() = default;

// A run save keeps the trigger, target, description and the reward templates.
void SpecialItemSpawn::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  DescribeSpecialItem(v, engine::kNoSave);
  engine::Field(v, "rewardItems", rewardItems);
}

void SpecialItemSpawn::UseSpecialEffect(Status& /*target*/) {
  GameManager* director = RunDirector();
  if (!director) return;
  const Item2* own = item.Get();
  const std::string& ownTemplate = own ? own->gameObject()->templatePath() : std::string();
  for (const auto& entry : rewardItems) {
    if (!entry) continue;
    // With no live item, or one whose template path is empty, no entry can stand for the item
    // itself, so each is passed on as it is.
    if (ownTemplate.empty() || entry->path() != ownTemplate) {
      director->rewardItems.push_back(entry);
      continue;
    }
    // `own` is non-null here: without an item `ownTemplate` is empty, and the branch above has
    // already taken the entry.
    const std::string key = Item2::GetDisplayName(own->gameObject()->name());
    // The first pooled template with the same key is taken; if the pool has none, this entry adds
    // no reward.
    for (const auto& pooled : director->itemsToSpawn) {
      if (pooled && Item2::GetDisplayName(pooled->name()) == key) {
        director->rewardItems.push_back(pooled);
        break;
      }
    }
  }
}

}  // namespace game
