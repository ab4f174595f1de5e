// One choice of a random event, with what it requires of the player.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace game {

class Item2;

/// A button of the random-event panel. When it asks for an item, the run director keeps it as
/// `eventButton` while the player chooses one, and the item tap writes the choice back here. It
/// dies with its panel.
class EventButton : public engine::Component {
 public:
  /// What the choice asks of the player.
  PD_NESTED_ENUM(Requirements, int32_t, none = 0, itemSacrifice = 1, goldCost = 2, itemSelect = 3,
                 itemSelectNonForged = 4, itemAd = 5);

  /// Carries out the choice.
  /// Not available yet: today it only logs so.
  void FullEffect();

  void Describe(engine::FieldVisitor& v) override;

  /// Item types the choice accepts; `Any` accepts every item.
  std::vector<Item2Types::ItemType> requiredItemType;
  Requirements requirement = Requirements::none;
  /// The player has chosen an item for the choice.
  bool sacrificeAccepted = false;
  /// The item chosen.
  engine::Ref<Item2> sacrificedItem;
};

}  // namespace game
