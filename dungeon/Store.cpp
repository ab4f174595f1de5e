#include "dungeon/Store.h"

#include "dungeon/DungeonEvent.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "items/Item2.h"

namespace game {

PD_REGISTER_COMPONENT(Store) {}

void Store::SetPrices() {
  // TODO(store work): originalCost when set, else the price by rarity; owned items get the
  // buy-back price; sets isDiscounted.
  engine::Log::Warn("Store: SetPrices is not available yet");
}

bool Store::BuyPlayerItem(Item2* /*item*/) {
  // TODO(store work): within the sale limit (boughtItems below willAllowForThisManySales) pay
  // cost x sell multiplier and destroy the item, or in a carving store charge the cost and delete
  // the carving ("gm35" when the gold is short); count boughtItems. Until gold and carvings
  // exist every sale is refused.
  engine::Log::Warn("Store: selling an item is not available yet; the sale is refused");
  return false;
}

void Store::ShowSellText(Item2* /*item*/) {
  // TODO(store work): nothing for cantBeSold items; "noMoreSale" at the limit; else "removeHere",
  // "sellHere" or "cantSell" by store kind and carving.
  engine::Log::Warn("Store: ShowSellText is not available yet");
}

void Store::HideSellText() {
  // TODO(store work): hide the sell hint and show the keeper's text.
  engine::Log::Warn("Store: HideSellText is not available yet");
}

void Store::AddCost() {
  // TODO(store work): a random "evsa" line, typed out from zero visible characters.
  engine::Log::Warn("Store: AddCost is not available yet");
}

void Store::RemoveCost(int /*cost*/, Item2* /*item*/) {
  // TODO(store work): the "evsr" line for an item on sale, else "evss".
}

void Store::AddFakeGold() {
  // TODO(store work): a FakeGold coin from the real gold stack (or the origin) to the keeper.
  engine::Log::Warn("Store: AddFakeGold is not available yet");
}

void Store::CannotAfford() {
  // TODO(store work): a random cannot-afford line.
  engine::Log::Warn("Store: CannotAfford is not available yet");
}

void Store::GetFly() {
  // TODO(store work): a fly line; discount every item and price them again.
}

void Store::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "carvingStore", carvingStore);
  engine::Field(v, "isOpen", isOpen, engine::kNoTemplate);
  engine::Field(v, "dungeonEvent", dungeonEvent, engine::kNoTemplate);
  engine::Field(v, "willAllowForThisManySales", willAllowForThisManySales);
}

}  // namespace game
