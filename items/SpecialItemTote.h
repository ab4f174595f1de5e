// The special item of the carving deck's tricks.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"
#include "items/SpecialItem.h"

namespace game {

/// Carving-deck actions of the character that plays with carvings: make every carving free this
/// turn, redraw the hand, banish a carving, or pay action points or gold for the cells under the
/// items of its play space. In a scene without a carving deck it does nothing.
class SpecialItemTote : public SpecialItem {
 public:
  PD_NESTED_ENUM(Type, int32_t, reduceAllTo0 = 0, redrawHand = 1, banishRandom = 2, banishSelf = 3,
                 getEnergyForEachSpaceDestroyed = 4, getGoldForEachSpaceDestroyed = 5);

  SpecialItemTote();
  ~SpecialItemTote() override;
  void Describe(engine::FieldVisitor& v) override;

  void UseSpecialEffect(Status& target) override;

  Type type = Type::reduceAllTo0;
};

}  // namespace game
