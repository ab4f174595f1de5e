// The shop keeper of a store room.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class DungeonEvent;
class Item2;

/// The keeper figure that a store room's event spawns and links to itself. The buying and
/// selling gestures belong to the item handling, which calls the operations below. It dies
/// with its figure.
class Store : public engine::Component {
 public:
  /// Prices every item whose `cost` is unset (`kUnset`) and that can be sold.
  /// Not available yet: today it only logs so.
  void SetPrices();
  /// Is to take an item the player drops on the keeper when the sale limit and the item allow
  /// it. Selling is not available yet: logs so and refuses (false).
  bool BuyPlayerItem(Item2* item);
  /// Shows the sell hint for a dragged owned item.
  /// Not available yet: today it only logs so.
  void ShowSellText(Item2* item);
  /// Hides the sell hint and shows the keeper's normal text again.
  /// Not available yet: today it only logs so.
  void HideSellText();
  /// The keeper's line when a paid item is placed.
  /// Not available yet: today it only logs so.
  void AddCost();
  /// The keeper's line when a paid item is put back.
  void RemoveCost(int cost, Item2* item);
  /// A fake coin flies from the gold stack to the keeper.
  /// Not available yet: today it only logs so.
  void AddFakeGold();
  /// The keeper's cannot-afford line.
  /// Not available yet: today it only logs so.
  void CannotAfford();
  /// The keeper eats a fly: every item is discounted and priced again.
  void GetFly();

  void Describe(engine::FieldVisitor& v) override;

  /// The store removes carvings from the deck instead of buying items.
  bool carvingStore = false;
  /// The keeper has been tapped.
  bool isOpen = false;
  /// The store room's event, set when the event plays.
  engine::Ref<DungeonEvent> dungeonEvent;
  /// How many sales (or carving removals) the store allows per room.
  int32_t willAllowForThisManySales = 3;
};

}  // namespace game
