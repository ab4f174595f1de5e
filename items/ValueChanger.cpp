#include "items/ValueChanger.h"

#include <algorithm>
#include <cmath>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "combat/GameFlowManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/Item2.h"
#include "items/ItemTypeMatching.h"
#include "items/Status.h"
#include "items/StatusEffect.h"
#include "progression/Player.h"

namespace game {

using engine::EnumInfo;
using engine::Field;
using engine::Ref;
using Kind = ValueChanger::ReplaceWithValue;

namespace {

Status* PlayerStatus() {
  Player* player = engine::World::FindObjectOfType<Player>();
  return player ? player->stats.Get() : nullptr;
}

}  // namespace

PD_REGISTER_COMPONENT(ValueChanger) {}

ValueChanger::ValueChanger() = default;
ValueChanger::~ValueChanger() = default;

// The link to the effect and the item are found again at the first frame, never saved.
void ValueChanger::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "triggerOverrideKey", triggerOverrideKey);
  Field(v, "descriptionOverrideKey", descriptionOverrideKey);
  Field(v, "replaceWithValue", replaceWithValue);
  Field(v, "valueToReplace", valueToReplace);
  Field(v, "multiplier", multiplier);
  Field(v, "itemPrefab", itemPrefab);
  Field(v, "areas", areas);
  Field(v, "types", types);
  Field(v, "areaDistance", areaDistance, engine::kNoSave);
}

void ValueChanger::OnFirstFrame() { LinkEffect(); }

void ValueChanger::LinkEffect() {
  storedEffect = nullptr;
  item = gameObject()->GetComponent<Item2>();
  if (!item) item = gameObject()->GetComponentInParent<Item2>(true);
  if (!item) return;
  for (const std::shared_ptr<Item2::Modifier>& modifier : item->modifiers) {
    if (!modifier) continue;
    for (const std::shared_ptr<Item2::Effect>& effect : modifier->effects) {
      if (!effect || effect->value != valueToReplace) continue;
      storedEffect = effect;
      if (descriptionOverrideKey.size() >= 2) modifier->descriptionKey = descriptionOverrideKey;
      if (triggerOverrideKey.size() >= 2) {
        modifier->triggerKey = triggerOverrideKey;
        modifier->replaceXOverrideValue = multiplier;
      }
      break;  // the first match of this modifier; later modifiers may still override
    }
  }
}

std::vector<Ref<Item2>> ValueChanger::ItemsInAreas(Item2::AreaDistance distance) {
  std::vector<Ref<Item2>> found;
  std::vector<Ref<GridSquare>> cells;
  item->FindItemsAndGridsinArea(found, cells, areas, distance);
  std::erase_if(found, [](const Ref<Item2>& r) { return r.IsNull(); });
  return found;
}

bool ValueChanger::Counts(Item2& found) const {
  if (replaceWithValue == Kind::numOfItem) {
    // A copy has the template's item key, taken from the object names, and lies in the grid.
    const ItemMovement* handle = ItemMovement::Of(found);
    return itemPrefab && handle && handle->inGrid &&
           Item2::GetDisplayName(found.gameObject()->name()) ==
               Item2::GetDisplayName(itemPrefab->name());
  }
  // Items that share a type with the list: "Any" here is a type like the others.
  return replaceWithValue == Kind::numOfItemType && ShareItemTypes(found.itemType, types);
}

void ValueChanger::AddHighlights() {
  if (replaceWithValue != Kind::numOfItem && replaceWithValue != Kind::numOfItemType) return;
  if (!item) item = gameObject()->GetComponentInParent<Item2>(true);
  if (!item) return;
  for (const Ref<Item2>& found : ItemsInAreas(Item2::AreaDistance::all))
    if (found.Get() != item.Get() && Counts(*found))
      if (ItemMovement* handle = ItemMovement::Of(found.Get()))
        handle->CreateHighlight(ItemMovement::kTriggerHighlight);
}

float ValueChanger::Quantity() {
  switch (replaceWithValue) {
    case Kind::block: {
      Status* status = PlayerStatus();
      return status ? static_cast<float>(status->armor) : 0.0f;
    }
    case Kind::numOfItem:
    case Kind::numOfItemType: {
      const auto found = ItemsInAreas(areaDistance);
      return static_cast<float>(std::count_if(found.begin(), found.end(),
                                              [&](const Ref<Item2>& r) { return Counts(*r); }));
    }
    case Kind::carvingsPlayed: {
      auto* flow = engine::World::FindObjectOfType<GameFlowManager>();
      const int used =
          flow ? flow->GetCombatStat(GameFlowManager::CombatStat::Type::carvingsUsed) : -1;
      return static_cast<float>(std::max(used, 0));
    }
    case Kind::carvingsInDiscard: {
      const Tote* tote = Tote::Find();
      return tote ? static_cast<float>(tote->GetCarvingsInDiscard()) : 0;
    }
    case Kind::getSizeOfItem: {
      const auto found = ItemsInAreas(areaDistance);
      if (found.empty() || !found.front()->itemMovement) return 0;
      return static_cast<float>(std::max(found.front()->itemMovement->GetSpacesNeeded(), 0));
    }
    case Kind::distanceChargeTraveled:
      // No measure of a charge's travel exists in play; the value reads 0 as designed.
      return 0;
    case Kind::amountOfPoison: {
      Status* status = PlayerStatus();
      const int poison = status ? status->GetStatusEffectValue(StatusEffect::Type::poison) : 0;
      return static_cast<float>(std::max(poison, 0));
    }
  }
  return 0;
}

bool ValueChanger::ChangeValue() {
  if (!item || !storedEffect) return false;
  const float old = storedEffect->value;
  storedEffect->value = Quantity() * multiplier;
  const bool changed = storedEffect->value != old;
  if (changed)
    if (ItemMovement* handle = item->itemMovement.Get())
      handle->StartRoutine(handle->ModifiedAnimation());
  return changed;
}

void ValueChanger::ResetValueForSaving() {
  if (storedEffect) storedEffect->value = valueToReplace;
}

void ValueChanger::ResetAllValueChangesForSaving() {
  engine::GameObject* itemParent = engine::World::FindWithTag("ItemParent");
  if (!itemParent) return;
  for (engine::Transform* child : itemParent->transform()->children()) {
    // Every value changer of the item and its descendants: an item may carry several, and one
    // left with its live value would not find its effect again after the reload. Inactive
    // objects are included; their links were made while they were active.
    for (ValueChanger* changer : child->gameObject()->GetComponentsInChildren<ValueChanger>(true))
      changer->ResetValueForSaving();
  }
}

}  // namespace game
