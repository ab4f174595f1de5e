// The special item that attacks for the number of items in its area.
#pragma once

#include <string>

#include "items/SpecialItem.h"

namespace game {

/// The player's status attacks the target for as many points as there are items in `area`
/// around the item (at any distance), so dodge, spikes and the other reactions apply. The card
/// line shows that count in place of "/x".
class SpecialItemCaldeshBlade : public SpecialItem {
 public:
  SpecialItemCaldeshBlade();
  ~SpecialItemCaldeshBlade() override;
  void Describe(engine::FieldVisitor& v) override;

  /// `description` with every "/x" replaced by the current count.
  std::string GetDescription() override;
  void UseSpecialEffect(Status& target) override;

  /// The number of items in `area` around the item; 0 without an item.
  int Count();

  Item2Types::Area area = Item2Types::Area::self;
};

}  // namespace game
