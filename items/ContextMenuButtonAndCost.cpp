#include "items/ContextMenuButtonAndCost.h"

#include "engine/core/Fields.h"

namespace game {

const engine::EnumInfo& EnumInfoOf(ContextMenuButtonType*) {
  static const engine::EnumInfo info{{
      {"useItem", 0},
      {"viewCard", 1},
      {"useItemMax", 2},
      {"rerollItems", 3},
      {"createRoom", 4},
      {"startBattle", 5},
      {"addCombatReward", 6},
      {"duplicatePotion", 7},
      {"combineConsumables", 8},
      {"flipX", 9},
      {"test", 10},
      {"returnCarving", 11},
      {"sellCarving", 12},
  }};
  return info;
}

void ContextMenuButtonAndCost::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "type", type);
  engine::Field(v, "costs", costs);
}

}  // namespace game
