// One entry of an item's context menu: the option kind and what choosing it costs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Enum.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace game {

class Item2;

/// The options a context menu can offer. The context-menu button owns this kind and names it
/// ContextMenuButton::Type (an alias of this type).
PD_ENUM(ContextMenuButtonType, int32_t, useItem = 0, viewCard = 1, useItemMax = 2, rerollItems = 3,
        createRoom = 4, startBattle = 5, addCombatReward = 6, duplicatePotion = 7,
        combineConsumables = 8, flipX = 9, test = 10, returnCarving = 11, sellCarving = 12);

/// A plain designer record listed by Item2::contextMenuOptions; the context-menu button names it
/// ContextMenuButton::ContextMenuButtonAndCost (an alias of this type). It lives apart from the
/// button because Item2 holds it and the button needs Item2: a nested type could not be used
/// from Item2 without a circular include.
struct ContextMenuButtonAndCost {
  ContextMenuButtonType type = ContextMenuButtonType::useItem;
  std::vector<std::shared_ptr<Item2Types::Cost>> costs;

  void Describe(engine::FieldVisitor& v);
};

}  // namespace game
