// The shop keeper of a store room.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/TypedLine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
class WorldLabel;
}  // namespace engine

namespace game {

class DungeonEvent;
class GameManager;
class Item2;

/// The keeper figure that a store room's event spawns and links to itself. A tap lays out the
/// stock above the backpack (nine rolled items, or what was parked on an earlier visit); the
/// item handling buys by placing a stock item in the grid and sells by dropping an owned item on
/// the keeper, calling the operations below. The keeper types a line for every step. When the
/// token sets out, the stock left is parked under the room's event. It dies with its figure.
class Store : public engine::Component, public engine::IPointerClickHandler {
 public:
  /// The buy price of a rarity, and the reduced price (sale, fly) that is also the sell price.
  static int BuyPrice(Item2Types::Rarity rarity);
  static int ReducedPrice(Item2Types::Rarity rarity);
  /// What an owned carving is worth.
  static constexpr int kCarvingValue = 10;

  /// Opens the store: refused while open or while the token travels. Lays out the stock, or
  /// brings back the parked one; a finished room has none.
  void Open();
  /// Prices every item of the scene whose `cost` is unset and that can be sold: `originalCost`
  /// when it has one, else by rarity; owned items get their sell price, the stock its buy price
  /// or, one time in seven or after the fly, the reduced one (`isDiscounted`).
  void SetPrices();
  /// Takes an owned item the player dropped on the keeper: refused beyond the sale limit, for an
  /// unsellable item and for the wrong kind (carvings in a normal store, anything else in a carving
  /// store). A sold item is destroyed and pays `cost` x the sell multiplier; the room counts it.
  bool BuyPlayerItem(Item2* item);
  /// Shows the sell hint for a dragged owned item ("sellHere", "cantSell", "removeHere" or, at the
  /// sale limit, "noMoreSale"); nothing for an unsellable item.
  void ShowSellText(Item2* item);
  /// Hides the sell hint and shows the keeper's tap hint again.
  void HideSellText();
  /// The keeper's line when a bought item has been paid.
  void AddCost();
  /// The keeper's line when a bought item is taken back out of the grid (refunded by the item
  /// handling).
  void RemoveCost(int cost, Item2* item);
  /// A coin flies from the gold stack (or the origin) to the keeper.
  void AddFakeGold();
  /// The keeper's line when the player can't pay.
  void CannotAfford();
  /// The keeper eats a fly: every price is cleared and set again, the stock at reduced prices.
  void GetFly();
  /// The token sets out: the stock not bought is parked under the room's event, the take period
  /// ends and the keeper says good-bye.
  void GoodBye();
  /// Shows a new keeper line from its first character.
  void Say(const std::string& line);

  void OnPointerClick(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  /// The store removes carvings from the deck instead of buying items.
  bool carvingStore = false;
  std::shared_ptr<engine::Template> goldPrefab;
  /// The coin that flies to the keeper on a purchase.
  std::shared_ptr<engine::Template> fakeGoldPrefab;
  /// The keeper has been tapped (or the token has left the room): taps are ignored.
  bool isOpen = false;
  /// The keeper's speech line, typed out.
  engine::Ref<engine::WorldLabel> conversationText;
  /// The tap hint, destroyed when the keeper is tapped.
  engine::Ref<engine::GameObject> text;
  /// The sell hint shown while an owned item is dragged; its text child carries the hint.
  engine::Ref<engine::GameObject> sellHereText;
  /// The store room's event, set when the event plays.
  engine::Ref<DungeonEvent> dungeonEvent;
  engine::Ref<GameManager> gameManager;
  int32_t totalMoney = 0;
  /// The keeper has eaten a fly: the stock gets the reduced prices.
  bool discountAll = false;
  /// Seconds since the last typed character.
  float time = 0;
  /// How many sales (or carving removals) the store allows per room.
  int32_t willAllowForThisManySales = 3;

  /// The line being typed (for tests and the hint check).
  const TypedLine& line() const { return typed_; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The sale count of the room; -1 without an event.
  int SoldHere() const;
  bool AtSaleLimit() const;
  // The second child of the carving deck's undrawn-carvings icon, which holds the carving store's
  // hint; null without a deck or such a child.
  static engine::GameObject* DeckIconHint();
  void LayOutNewStock();
  void BringBackParked(const std::vector<engine::GameObject*>& parked);

  TypedLine typed_;
};

}  // namespace game
