// Item2: item status effects ("marks"): giving them, looking them up on one item and across the
// backpack, removing them, and bringing items destroyed in the running effect sequence back for
// area searches.
#include <algorithm>
#include <string>

#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/Item2.h"

namespace game {

namespace {

using Mark = Item2::ItemStatusEffect;
using MarkType = Item2::ItemStatusEffect::Type;

Item2::Modifier::Length ModifierLengthOf(Mark::Length length) {
  switch (length) {
    case Mark::Length::turns:
      return Item2::Modifier::Length::forTurn;
    case Mark::Length::combats:
      return Item2::Modifier::Length::forCombat;
    case Mark::Length::permanent:
      return Item2::Modifier::Length::permanent;
    case Mark::Length::whileActive:
      break;
  }
  return Item2::Modifier::Length::whileActive;
}

// The cost a mark of a cost kind changes; false for every other kind.
bool CostKindOf(MarkType type, Item2::Cost::Type& costType) {
  switch (type) {
    case MarkType::AddToManaCost:
      costType = Item2::Cost::Type::mana;
      return true;
    case MarkType::AddToEnergyCost:
      costType = Item2::Cost::Type::energy;
      return true;
    case MarkType::AddToGoldCost:
      costType = Item2::Cost::Type::gold;
      return true;
    default:
      return false;
  }
}

const Mark* FirstMark(const Item2& item, MarkType type) {
  for (const auto& mark : item.activeItemStatusEffects)
    if (mark && mark->type == type) return mark.get();
  return nullptr;
}

}  // namespace

void Item2::ApplyItemStatusEffect(Item2& item, const Effect& effect, const std::string& name) {
  const std::shared_ptr<Mark> given =
      effect.itemStatusEffect.empty() ? nullptr : effect.itemStatusEffect[0];
  if (!given) {
    // Designer data without the mark to give: the effect does nothing rather than read past it.
    engine::Log::Warn("Item status effect of \"" + name + "\" on " + item.gameObject()->name() +
                      " names no item status effect; nothing is given");
    return;
  }
  // The designer record itself takes the source, so later clones of it carry the name.
  given->source = name;
  const Modifier::Length length = ModifierLengthOf(given->length);

  Cost::Type costType;
  if (CostKindOf(given->type, costType)) {
    item.AddCost(costType, given->num, length, item.costs);
    item.SetColor();
    return;
  }
  // The source alone decides: a modifier that fires again refreshes what it gave, of any kind.
  bool refreshed = false;
  for (const auto& mark : item.activeItemStatusEffects) {
    if (mark && mark->source == given->source) {
      mark->num = given->num;
      refreshed = true;
    }
  }
  if (!refreshed) item.activeItemStatusEffects.push_back(given->Clone());
  item.SetColor();
}

bool Item2::CheckForStatusEffect(ItemStatusEffect::Type type) const {
  return FirstMark(*this, type) != nullptr;
}

int Item2::GetStatusEffectValue(ItemStatusEffect::Type type) const {
  const Mark* mark = FirstMark(*this, type);
  return mark ? mark->num : -1;
}

std::vector<std::shared_ptr<engine::Template>> Item2::GetStatusEffectPrefabs(
    ItemStatusEffect::Type type) const {
  const Mark* mark = FirstMark(*this, type);
  return mark ? *mark->prefabs : std::vector<std::shared_ptr<engine::Template>>{};
}

void Item2::RemoveStatusEffect(ItemStatusEffect::Type type, ItemStatusEffect::Length length) {
  std::erase_if(activeItemStatusEffects, [&](const std::shared_ptr<Mark>& mark) {
    return mark && mark->type == type && mark->length == length;
  });
}

int Item2::GetItemStatusEffectValue(ItemStatusEffect::Type type) {
  int sum = 0;
  bool found = false;
  for (const engine::Ref<Item2>& item : GetAllItemsInGrid()) {
    for (const auto& mark : item->activeItemStatusEffects) {
      if (!mark || mark->type != type) continue;
      sum += mark->num;
      found = true;
    }
  }
  return found ? sum : kUnset;
}

bool Item2::GetItemStatusEffectBool(ItemStatusEffect::Type type) {
  return GetItemStatusEffectValue(type) != kUnset;
}

std::vector<engine::Ref<Item2>> Item2::GetItemsWithStatusEffect(
    ItemStatusEffect::Type itemStatusEffect) {
  std::vector<engine::Ref<Item2>> items = GetAllItemsInGrid();
  std::erase_if(items, [&](const engine::Ref<Item2>& item) {
    return !item->CheckForStatusEffect(itemStatusEffect);
  });
  return items;
}

namespace {

// Only items destroyed earlier in the running sequence come back; older ones stay gone.
void SetDestroyedCausesInGrid(GameFlowManager* flow, const std::vector<engine::Ref<Item2>>& items,
                              bool on) {
  if (!flow) return;
  const auto& destroyedNow = flow->itemsDestroyedInThisEffectSequence;
  for (const engine::Ref<Item2>& cause : items) {
    Item2* item = cause.Get();
    if (!item || !item->destroyed) continue;
    if (std::find(destroyedNow.begin(), destroyedNow.end(), cause) == destroyedNow.end()) continue;
    for (auto* collider : item->gameObject()->GetComponentsInChildren<engine::BoxCollider2D>(true))
      collider->SetEnabled(on);
    if (ItemMovement* handle = item->itemMovement.Get()) handle->inGrid = on;
  }
}

}  // namespace

void Item2::TemporaryRenableAfterDestroy(const std::vector<Trigger::ActionTrigger>& /*triggers*/,
                                         const std::vector<engine::Ref<Item2>>& activeItems) {
  SetDestroyedCausesInGrid(CombatFlow(), activeItems, true);
}

void Item2::EndTemporaryRenable(const std::vector<Trigger::ActionTrigger>& /*triggers*/,
                                const std::vector<engine::Ref<Item2>>& activeItems) {
  SetDestroyedCausesInGrid(CombatFlow(), activeItems, false);
}

}  // namespace game
