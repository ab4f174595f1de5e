// Item2: trigger matching and effect collection, which reactions of an item fire for an event.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "items/CauseIndex.h"
#include "items/Item2.h"
#include "items/ItemTypeMatching.h"
#include "items/SpecialItem.h"

namespace game {

namespace {

using engine::Ref;
using ActionTrigger = Item2::Trigger::ActionTrigger;
using Area = Item2::Area;

// Which causing items lie in a trigger's areas around one item. Areas made of `self` and `board`
// alone are answered from the cause itself, without a search: `self` holds the item, the board
// every item placed in the grid (what duct tape joins to it is in the grid too). Any other area is
// searched once, on the first question, and the found items are asked after that. So a resolution
// costs the items times their causes, not the items times the board; and where the causes are
// indexed (CauseIndex), a `self` area costs one look-up, not a pass over the causes.
class CauseArea {
 public:
  /// `distance` and `types` are the search's (see Item2::FindItemsAndGridsinArea); `wantCells`
  /// asks for the cells, which only a search finds.
  CauseArea(Item2& item, const Item2::Trigger& trigger, Item2::AreaDistance distance,
            const std::vector<Item2::ItemType>* types, bool wantCells)
      : item_(item), trigger_(trigger), distance_(distance), types_(types) {
    direct_ = !wantCells && std::all_of(trigger.areas.begin(), trigger.areas.end(),
                                        [](Area a) { return a == Area::self || a == Area::board; });
    selfOnly_ =
        direct_ && Contains(trigger.areas, Area::self) && !Contains(trigger.areas, Area::board);
  }

  /// For a `self`-only area over causes that are indexed: whether the item is a matching cause,
  /// answered without a pass over them. Empty when that can't be told so.
  std::optional<bool> MatchesSelfAtOnce(const std::vector<Ref<Item2>>& causes) const {
    if (!selfOnly_) return std::nullopt;
    const CauseIndex* index = CauseIndex::Of(causes);
    if (!index) return std::nullopt;
    return index->Contains(&item_) && MatchesItemTypes(item_.itemType, trigger_.types);
  }

  /// Whether the cause lies in the areas and its types match the trigger's (a wanted list:
  /// `Any` takes every item). A destroyed causing item lies nowhere.
  bool Matches(const Ref<Item2>& cause) {
    Item2* c = cause.Get();
    if (!c || !MatchesItemTypes(c->itemType, trigger_.types)) return false;
    if (direct_) {
      if (c == &item_) return Contains(trigger_.areas, Area::self);
      const ItemMovement* handle = c->itemMovement.Get();
      return handle && handle->inGrid && Contains(trigger_.areas, Area::board);
    }
    Search();
    return Contains(found_, cause);
  }

  /// The grid cells in the areas (searched when not yet).
  const std::vector<Ref<GridSquare>>& Cells() {
    Search();
    return cells_;
  }

 private:
  void Search() {
    if (searched_) return;
    searched_ = true;
    item_.FindItemsAndGridsinArea(found_, cells_, trigger_.areas, distance_, nullptr, types_);
  }

  Item2& item_;
  const Item2::Trigger& trigger_;
  Item2::AreaDistance distance_;
  const std::vector<Item2::ItemType>* types_;
  bool direct_ = false;
  bool selfOnly_ = false;
  bool searched_ = false;
  std::vector<Ref<Item2>> found_;
  std::vector<Ref<GridSquare>> cells_;
};

// The common match of every collector but the modifiers': the first matching causing item of a
// source whose trigger kind fires, or null. The area is searched at the distance `all`.
Item2* FirstMatchingCause(Item2& item, const std::vector<ActionTrigger>& triggers,
                          const std::vector<Ref<Item2>>& activeItems, const Item2::Trigger* trigger,
                          std::vector<Ref<Item2>>* allMatches = nullptr) {
  if (!trigger || !Contains(triggers, trigger->trigger)) return nullptr;
  CauseArea area(item, *trigger, Item2::AreaDistance::all, nullptr, false);
  if (!allMatches)
    if (const std::optional<bool> self = area.MatchesSelfAtOnce(activeItems))
      return *self ? &item : nullptr;
  Item2* first = nullptr;
  for (const Ref<Item2>& cause : activeItems) {
    if (!area.Matches(cause)) continue;
    if (!first) first = cause.Get();
    if (!allMatches) break;
    allMatches->push_back(cause);
  }
  return first;
}

}  // namespace

void Item2::ConsiderEffects(const std::vector<ActionTrigger>& triggers,
                            const std::vector<Ref<Item2>>& activeItems,
                            std::vector<ActiveEffect>& activeEffects) {
  for (const auto& total : effectTotals) {
    if (!total) continue;
    if (FirstMatchingCause(*this, triggers, activeItems, total->trigger.get()))
      activeEffects.emplace_back(this, total);
  }
}

void Item2::ConsiderModifiers(const std::vector<ActionTrigger>& triggers,
                              const std::vector<Ref<Item2>>& activeItems,
                              std::vector<ActiveModifiers>& activeEffects) {
  for (const auto& modifier : modifiers) {
    if (!modifier || !modifier->trigger) continue;
    const Trigger& t = *modifier->trigger;
    if (!Contains(triggers, t.trigger)) continue;
    const bool countsCells =
        Contains(t.types, ItemType::Grid) || Contains(t.types, ItemType::GridEmpty);
    CauseArea area(*this, t, t.areaDistance, &t.types, countsCells);
    const std::optional<bool> self =
        modifier->stackable ? std::nullopt : area.MatchesSelfAtOnce(activeItems);
    if (self) {
      if (*self) activeEffects.emplace_back(this, modifier);
    } else {
      for (const Ref<Item2>& cause : activeItems) {
        if (!area.Matches(cause)) continue;
        activeEffects.emplace_back(this, modifier);
        if (!modifier->stackable) break;
      }
    }
    if (!countsCells) continue;
    const std::vector<Ref<GridSquare>>& cells = area.Cells();
    const bool lineDown = Contains(t.areas, Area::top) || Contains(t.areas, Area::bottom) ||
                          Contains(t.areas, Area::column);
    const bool lineAcross = Contains(t.areas, Area::left) || Contains(t.areas, Area::right) ||
                            Contains(t.areas, Area::row);
    if (Contains(t.types, ItemType::Grid)) {
      // Line areas count positions along the line, so a wide item counts each row (or column) once.
      std::vector<float> ys, xs;
      for (const Ref<GridSquare>& cellRef : cells) {
        GridSquare* cell = cellRef.Get();
        if (!cell) continue;
        const engine::Vec3 p = cell->transform()->position();
        if (lineDown) {
          if (Contains(ys, p.y)) continue;
          ys.push_back(p.y);
        }
        if (lineAcross) {
          if (Contains(xs, p.x)) continue;
          xs.push_back(p.x);
        }
        activeEffects.emplace_back(this, modifier);
        if (!modifier->stackable) break;
      }
    } else if (Contains(t.types, ItemType::GridEmpty)) {
      for (const Ref<GridSquare>& cellRef : cells) {
        GridSquare* cell = cellRef.Get();
        engine::SpriteRenderer* r = cell ? cell->spriteRenderer.Get() : nullptr;
        if (!r || !r->enabled()) continue;
        activeEffects.emplace_back(this, modifier);
        if (!modifier->stackable) break;
      }
    }
  }
}

void Item2::ConsiderSpecialEffects(const std::vector<ActionTrigger>& triggers,
                                   const std::vector<Ref<Item2>>& activeItems,
                                   std::vector<ActiveSpecialEffects>& activeEffects) {
  for (SpecialItem* special : gameObject()->GetComponentsInChildren<SpecialItem>()) {
    if (!special->trigger) continue;
    if (FirstMatchingCause(*this, triggers, activeItems, special->trigger.get()))
      activeEffects.emplace_back(this, special);
  }
}

void Item2::ConsiderAddModifiers(const std::vector<ActionTrigger>& triggers,
                                 const std::vector<Ref<Item2>>& activeItems,
                                 std::vector<ActiveAddModifiers>& activeEffects) {
  for (const auto& addModifier : addModifiers) {
    if (!addModifier) continue;
    std::vector<Ref<Item2>> matches;
    FirstMatchingCause(*this, triggers, activeItems, addModifier->trigger.get(), &matches);
    for (size_t i = 0; i < matches.size(); ++i) activeEffects.emplace_back(this, addModifier);
  }
}

void Item2::ConsiderCreateEffects(const std::vector<ActionTrigger>& triggers,
                                  const std::vector<Ref<Item2>>& activeItems,
                                  std::vector<ActiveCreateEffect>& activeCreateEffects) {
  for (const auto& create : createEffects) {
    if (!create) continue;
    if (FirstMatchingCause(*this, triggers, activeItems, create->trigger.get()))
      activeCreateEffects.emplace_back(this, create);
  }
}

void Item2::ConsiderMovementEffects(const std::vector<ActionTrigger>& triggers,
                                    const std::vector<Ref<Item2>>& activeItems,
                                    std::vector<ActiveMovementEffect>& activeMovementEffects) {
  for (const auto& movement : movementEffects) {
    if (!movement) continue;
    if (FirstMatchingCause(*this, triggers, activeItems, movement->trigger.get()))
      activeMovementEffects.emplace_back(this, movement);
  }
}

void Item2::ConsiderValueChangers(const std::vector<ActionTrigger>& /*triggers*/,
                                  const std::vector<Ref<Item2>>& /*activeItems*/,
                                  std::vector<ActiveValueChangers>& /*activeEffects*/) {}

bool Item2::CheckIfSameTrigger(const Trigger& trigger1, const Trigger& trigger2) {
  auto among = [](ActionTrigger t, std::initializer_list<ActionTrigger> group) {
    return std::find(group.begin(), group.end(), t) != group.end();
  };
  const ActionTrigger a = trigger1.trigger, b = trigger2.trigger;
  const auto summon = {ActionTrigger::onSummonCarving, ActionTrigger::onSummonCarvingLate,
                       ActionTrigger::onSummonCarvingEarly};
  const auto use = {ActionTrigger::onUse, ActionTrigger::useEarly};
  const bool kinds =
      a == b || (among(a, summon) && among(b, summon)) || (among(a, use) && among(b, use));
  if (!kinds) return false;
  for (Area area : trigger1.areas)
    if (!Contains(trigger2.areas, area)) return false;
  for (ItemType type : trigger1.types)
    if (!Contains(trigger2.types, type)) return false;
  return true;
}

void Item2::SetTriggerToSelf(Trigger& trigger) {
  if (trigger.areas.empty()) trigger.areas = {Area::self};
  if (trigger.types.empty()) trigger.types = {ItemType::Any};
}

}  // namespace game
