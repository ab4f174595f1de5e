/*
 * Runs a shop room: opening it lays out stock or carvings, prices every item that lacks a price,
 * and lets the player sell items or pay to give carvings up. An item's `cost` being `kUnset` is
 * the signal that SetPrices still has to price it, so stock must exist before that call. The
 * `dungeonEvent` carries what outlives this object: GoodBye parks unsold stock there for a later
 * Open to bring back, and the number of sales is counted there against the limit. The keeper's
 * lines all go through Say and are typed out by OnFrame.
 */
#include "dungeon/Store.h"

#include <algorithm>

#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "dungeon/DungeonEvent.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "items/Item2.h"
#include "items/SharedList.h"
#include "items/StackableItem.h"
#include "items/Unset.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/FakeGold.h"
#include "progression/Player.h"
#include "run/AnalyticsManager.h"
#include "run/GameManager.h"
#include "run/InventoryMask.h"

namespace game {

PD_REGISTER_COMPONENT(Store) {}

namespace {

using ItemType = Item2Types::ItemType;
using Rarity = Item2Types::Rarity;
using Mark = Item2Types::ItemStatusEffect::Type;
using Property = DungeonEvent::EventProperty::Type;

// Content names used here; --check-content looks each one up. A keeper line is drawn among the
// keys of a master key and a digit: the first of each family must exist.
const engine::ContentName kTextEvss{engine::ContentKind::TextKey, "evss"};
const engine::ContentName kTextEvso0{engine::ContentKind::TextKey, "evso0"};
const engine::ContentName kTextEvsa0{engine::ContentKind::TextKey, "evsa0"};
const engine::ContentName kTextEvsr0{engine::ContentKind::TextKey, "evsr0"};
const engine::ContentName kTextEvsca0{engine::ContentKind::TextKey, "evsca0"};
const engine::ContentName kTextEvsgb0{engine::ContentKind::TextKey, "evsgb0"};
const engine::ContentName kTextEvsf0{engine::ContentKind::TextKey, "evsf0"};
const engine::ContentName kTextSellHere{engine::ContentKind::TextKey, "sellHere"};
const engine::ContentName kTextCantSell{engine::ContentKind::TextKey, "cantSell"};
const engine::ContentName kTextRemoveHere{engine::ContentKind::TextKey, "removeHere"};
const engine::ContentName kTextNoMoreSale{engine::ContentKind::TextKey, "noMoreSale"};
const engine::ContentName kTextGm35{engine::ContentKind::TextKey, "gm35"};
const engine::ContentName kOpenSound{engine::ContentKind::Sound, "openChest"};

// The keeper types one character whenever more than this has passed, at most one a frame.
constexpr float kTypeInterval = 0.0125f;
// The stock: seven rolled items with this rarity bonus, then a Rare and a Legendary one.
constexpr int kRolledStock = 7;
constexpr float kStockRarityBonus = 10;
// One stock item in seven is on sale.
constexpr int kSaleOdds = 7;
// The stock's two rows above the backpack: four items, then the rest.
constexpr int kUpperRow = 4;
constexpr float kUpperY = 6, kLowerY = 4.5f;
// A store lets the player take any number of items.
constexpr int kTakeAny = 99;

// Without a LanguageManager the master key itself is spoken, so the keeper's line is not empty.
std::string MasterLine(const char* masterKey) {
  LanguageManager* language = LanguageManager::main();
  return language ? language->GetRandomTextFromMasterKey(masterKey, 10) : std::string(masterKey);
}

// An item can have several types; one of them being Carving is enough.
bool IsCarving(const Item2& item) { return Contains(item.itemType, ItemType::Carving); }

// Accepts a null object and also finds labels on inactive children.
engine::WorldLabel* TextIn(engine::GameObject* object) {
  return object ? object->GetComponentInChildren<engine::WorldLabel>(true) : nullptr;
}

}  // namespace

int Store::BuyPrice(Rarity rarity) {
  switch (rarity) {
    case Rarity::Common:
      return 6;
    case Rarity::Uncommon:
      return 12;
    case Rarity::Rare:
      return 20;
    case Rarity::Legendary:
      return 35;
  }
  // Reached only by a value outside the four rarities, which is then priced as Common.
  return 6;
}

// Integer division rounds down: 6, 12, 20 and 35 become 3, 6, 10 and 17.
int Store::ReducedPrice(Rarity rarity) { return BuyPrice(rarity) / 2; }

void Store::OnFirstFrame() {
  gameManager = GameManager::Instance.Get();
  Say(LanguageManager::TextOf(kTextEvss));
  if (LanguageManager* language = LanguageManager::main(); language && conversationText)
    language->SetFont(conversationText->transform());
  // Below its limit a carving store tells the Tote where a carving is given up.
  if (carvingStore && !AtSaleLimit())
    if (const Player* player = engine::World::FindObjectOfType<Player>();
        player && player->characterName == CharacterName::Tote)
      if (engine::GameObject* hint = DeckIconHint()) {
        hint->SetActive(true);
        if (auto* label = hint->GetComponentInChildren<engine::Label>(true))
          label->text = LanguageManager::TextOf(kTextRemoveHere);
      }
  // Prices what is already in the world, such as the player's own items, before any stock exists.
  // Open calls it again for the stock.
  SetPrices();
  HideSellText();
}

void Store::OnPointerClick(engine::PointerEventData&) { Open(); }

void Store::Open() {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  // Opening works once per store object: nothing here clears `isOpen`, so a second click cannot
  // lay out the stock twice.
  if (isOpen || (gm && gm->travelling)) return;
  // The selling hint is left out in a carving store, which takes no ordinary items.
  if (gm && !carvingStore) gm->ShowSellReorganizingAnimation();
  InventoryMask::Show();
  if (gm && gm->rotateButton) gm->rotateButton->SetActive(true);
  if (text) engine::Destroy(text.Get());
  Say(MasterLine("evso"));
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kOpenSound);
  isOpen = true;

  std::vector<engine::GameObject*> parked;
  // The order of the cases matters. Parked items come first, in a carving store too, so a return
  // shows the same leftovers instead of a new roll. A finished event is tested before either kind
  // of new stock, so it cannot be refilled.
  if (DungeonEvent* ev = dungeonEvent.Get(); ev && ev->GetItems(parked)) {
    BringBackParked(parked);
  } else if (dungeonEvent && dungeonEvent->IsFinished()) {
    // A finished store has nothing left to offer; the keeper still talks.
  } else if (carvingStore) {
    if (Tote* deck = Tote::Find()) {
      // The mark is what GoodBye later uses to recognise carvings that were not taken, and what
      // RemoveCost uses to choose its line.
      for (const engine::Ref<engine::GameObject>& carving : deck->SpawnCarvings())
        if (Item2* item = carving ? carving->GetComponent<Item2>() : nullptr)
          item->isForSale = true;
    } else {
      engine::Log::Warn("Store: a carving store without a carving deck has no stock");
    }
  } else {
    LayOutNewStock();
  }

  if (!gm) return;
  gm->numOfItemsAllowedToTake = kTakeAny;
  // Has to come after the stock is in place, because only items that exist now and have no cost
  // get a price.
  SetPrices();
  gm->inventoryPhase = GameManager::InventoryPhase::open;
  gm->SetInventoryDepth(10, true);
}

void Store::LayOutNewStock() {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  if (!gm) return;
  const engine::Vec3 at = transform()->position();
  std::vector<engine::GameObject*> stock =
      gm->GetItems({at.x, at.y}, kRolledStock, kStockRarityBonus, 0, true);
  const std::vector<ItemType> anyType = {ItemType::Any};
  // These two are added on top of the rolled items, so the stock holds a Rare and a Legendary item
  // whatever the roll gave, unless SpawnItem returns nothing.
  for (Rarity rarity : {Rarity::Rare, Rarity::Legendary})
    if (engine::GameObject* g = gm->SpawnItem(anyType, {rarity}, true)) stock.push_back(g);
  engine::Transform* parent = gm->itemsParent ? gm->itemsParent->transform() : nullptr;
  for (size_t i = 0; i < stock.size(); ++i) {
    engine::GameObject* g = stock[i];
    const float k = static_cast<float>(i);
    // With nine items, the first four stand at x = -3, -1, 1, 3 in the upper row and the other
    // five at x = -4, -2, 0, 2, 4 in the lower one.
    const engine::Vec3 spot = i < kUpperRow ? engine::Vec3{2 * k - 3, kUpperY, 0}
                                            : engine::Vec3{2 * (k - kUpperRow) - 4, kLowerY, 0};
    g->transform()->SetParent(parent);
    if (auto* renderer = g->GetComponent<engine::SpriteRenderer>())
      renderer->color = engine::Color::White();
    g->transform()->SetLocalRotation(0);
    g->transform()->SetPosition(spot);
    // The home position is the local one, so it is read only after the parent and the world
    // position are set. The `returns` flag sends an item back there and is also one of the tests
    // by which GoodBye finds unsold stock.
    if (auto* handle = g->GetComponent<ItemMovement>()) {
      handle->outOfInventoryPosition = g->transform()->localPosition();
      handle->outOfInventoryRotation = 0;
      handle->returnsToOutOfInventoryPosition = true;
    }
    if (Item2* item = g->GetComponent<Item2>()) {
      item->isForSale = true;
      // New stock is priced by this store, whatever price its template carried.
      item->cost = kUnset;
    }
  }
}

// Restores only place and looks. `cost` is not touched, and since SetPrices skips items with a
// cost, a parked item does not get a second chance at a sale.
void Store::BringBackParked(const std::vector<engine::GameObject*>& parked) {
  for (engine::GameObject* g : parked) {
    if (auto* handle = g->GetComponent<ItemMovement>()) handle->SetupPositionAndParent();
    if (auto* renderer = g->GetComponent<engine::SpriteRenderer>())
      renderer->color = engine::Color::White();
    g->transform()->SetLocalRotation(0);
    g->transform()->SetLocalScale({1, 1, 1});
  }
}

void Store::SetPrices() {
  for (Item2* item : engine::World::FindObjectsOfType<Item2>()) {
    // A price that is already set is kept, so repeated calls neither reroll the sale nor reduce a
    // price again.
    if (item->CheckForStatusEffect(Mark::cantBeSold) || item->cost != kUnset) continue;
    // A known original price overrides rarity, ownership and every discount below.
    if (item->originalCost != kUnset) {
      item->cost = item->originalCost;
      continue;
    }
    item->cost = BuyPrice(item->rarity);
    item->isDiscounted = false;
    const int reduced = ReducedPrice(item->rarity);
    // Ownership is tested before the discounts, so resale value is not affected by them. A Rare
    // item costs 20 to buy; owned it is worth 10, or `kCarvingValue` if it is a carving. Unowned
    // it costs 10 when `discountAll` is set or the one-in-seven roll hits, otherwise 20.
    if (item->isOwned) {
      item->cost = IsCarving(*item) ? kCarvingValue : reduced;
    } else if (discountAll) {
      item->cost = reduced;
      item->isDiscounted = true;
    } else if (engine::Random::Range(0, kSaleOdds) == 0) {
      item->cost /= 2;
      item->isDiscounted = true;
    }
  }
}

// The hint is the icon's second child, found by position, so the order of the icon's children must
// not change. Null when there is no deck, no icon or no such child.
engine::GameObject* Store::DeckIconHint() {
  const Tote* deck = Tote::Find();
  engine::GameObject* icon = deck ? deck->undrawnCarvingsIcon.Get() : nullptr;
  if (!icon || icon->transform()->childCount() < 2) return nullptr;
  return icon->transform()->children()[1]->gameObject();
}

// -1 means that no event is keeping count.
int Store::SoldHere() const {
  return dungeonEvent ? dungeonEvent->GetEventPropertyValue(Property::boughtItems) : -1;
}

// A store without an event has no limit. With a limit of 2, a count of 2 already refuses the next
// item.
bool Store::AtSaleLimit() const { return dungeonEvent && SoldHere() >= willAllowForThisManySales; }

// Gold flows in opposite directions: a carving store charges the player for removing a carving,
// any other store pays for the item. True means the item was taken; on false neither gold nor the
// count has changed.
bool Store::BuyPlayerItem(Item2* item) {
  if (!item || AtSaleLimit()) return false;
  if (item->CheckForStatusEffect(Mark::cantBeSold)) return false;
  // Each kind of store accepts only its own kind of item: carvings here, everything else there.
  if (IsCarving(*item) != carvingStore) return false;
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  if (carvingStore) {
    if (!gm || gm->GetCurrentGold() < item->cost) {
      if (gm) gm->CreatePopUp(LanguageManager::TextOf(kTextGm35));
      return false;
    }
    Tote* deck = Tote::Find();
    if (!deck) {
      engine::Log::Warn("Store: no carving deck to give the carving up from");
      return false;
    }
    // Charged only after both the gold and the deck have been checked, so a refusal costs nothing.
    gm->ChangeGold(-item->cost);
    deck->DeleteCarving(item->gameObject());
    if (dungeonEvent) dungeonEvent->AddEventProperty(Property::boughtItems, 1);
    return true;
  }
  if (auto* analytics = engine::World::FindObjectOfType<AnalyticsManager>())
    analytics->AddItem("itemsSold", item->displayName);
  // Worked out before the item is handed over for destruction. A cost of 10 with a `SellMulti` of
  // 2 pays 20.
  const int price = item->cost * (gm ? gm->SellMulti : 1);
  ItemMovement::DelayDestroy(*item);
  if (gm) gm->ChangeGold(price);
  if (dungeonEvent) dungeonEvent->AddEventProperty(Property::boughtItems, 1);
  return true;
}

void Store::ShowSellText(Item2* item) {
  if (!item || item->CheckForStatusEffect(Mark::cantBeSold)) return;
  // The store's own label gives way to the selling text; OnFrame swaps them back once nothing is
  // being dragged.
  if (text) text->SetActive(false);
  if (!sellHereText) return;
  sellHereText->SetActive(true);
  if (LanguageManager* language = LanguageManager::main())
    language->SetFont(sellHereText->transform());
  const engine::ContentName* key = nullptr;
  // The limit outranks the kind of item, so even an acceptable item shows that no more are taken.
  // Otherwise the choice mirrors the test in BuyPlayerItem.
  if (AtSaleLimit())
    key = &kTextNoMoreSale;
  else if (carvingStore)
    key = IsCarving(*item) ? &kTextRemoveHere : &kTextCantSell;
  else
    key = IsCarving(*item) ? &kTextCantSell : &kTextSellHere;
  if (engine::WorldLabel* label = TextIn(sellHereText.Get()))
    label->text = LanguageManager::TextOf(*key);
}

// Both references are tested because Open destroys `text`, while this is still called afterwards.
void Store::HideSellText() {
  if (text) text->SetActive(true);
  if (sellHereText) sellHereText->SetActive(false);
}

void Store::AddCost() { Say(MasterLine("evsa")); }

void Store::RemoveCost(int /*cost*/, Item2* item) {
  // Despite its parameter, no amount is handled; the item only decides the line. Stock that is put
  // back gets a random remark, anything else the standard greeting.
  Say(item && item->isForSale ? MasterLine("evsr") : LanguageManager::TextOf(kTextEvss));
}

void Store::AddFakeGold() {
  if (!fakeGoldPrefab) return;
  // The coin starts at the first Gold stack found, or at the origin when there is none, and heads
  // for the store. The player's gold is not changed here.
  engine::Vec3 from{0, 0, 0};
  for (StackableItem* stack : engine::World::FindObjectsOfType<StackableItem>()) {
    const Item2* item = stack->gameObject()->GetComponent<Item2>();
    if (item && Contains(item->itemType, ItemType::Gold)) {
      from = stack->transform()->position();
      break;
    }
  }
  engine::GameObject* coin = engine::Instantiate(*fakeGoldPrefab, from, 0.0f);
  if (auto* fly = coin ? coin->GetComponent<FakeGold>() : nullptr) fly->dest = transform();
}

void Store::CannotAfford() { Say(MasterLine("evsca")); }

void Store::GetFly() {
  Say(MasterLine("evsf"));
  // Must be set before SetPrices runs. Clearing the costs makes every item be priced anew from its
  // rarity, so an Uncommon one already on sale at 6 stays at 6 and is not halved twice, while one
  // at 12 drops to 6. Gold and Mana keep their cost.
  discountAll = true;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    if (!Contains(item->itemType, ItemType::Gold) && !Contains(item->itemType, ItemType::Mana))
      item->cost = kUnset;
  SetPrices();
}

void Store::GoodBye() {
  if (carvingStore)
    if (engine::GameObject* hint = DeckIconHint()) hint->SetActive(false);
  std::vector<engine::GameObject*> unsold;
  for (ItemMovement* handle : engine::World::FindObjectsOfType<ItemMovement>()) {
    const Item2* item = handle->gameObject()->GetComponent<Item2>();
    // Unsold means still for sale, not placed in the grid, and having a home spot outside the
    // inventory. Items the player has put into the grid therefore stay with the player.
    if (handle->returnsToOutOfInventoryPosition && !handle->inGrid && item && item->isForSale)
      unsold.push_back(handle->gameObject());
  }
  if (dungeonEvent) dungeonEvent->StoreItems(unsold);
  if (GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get())
    gm->FinishLimitedItemSelection();
  Say(MasterLine("evsgb"));
}

// Replaces a line that is still being typed; resetting the timer makes the first character wait a
// full interval.
void Store::Say(const std::string& line) {
  typed_.Start(conversationText.Get(), line);
  time = 0;
}

void Store::OnFrame() {
  time += engine::Time::deltaTime();
  // Surplus time is dropped. At 5 ms a frame a character appears every third frame, at 16 ms one
  // each frame.
  if (time > kTypeInterval) {
    typed_.TypeOne(conversationText.Get());
    time = 0;
  }
  GameManager* gm = gameManager.Get();
  // Reads the cached manager directly; without one the selling text stays until HideSellText is
  // called.
  if (sellHereText && sellHereText->activeSelf() && gm && !gm->draggingItem) HideSellText();
}

// The line being typed, held in `typed_`, is not described.
void Store::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "carvingStore", carvingStore);
  engine::Field(v, "goldPrefab", goldPrefab);
  engine::Field(v, "fakeGoldPrefab", fakeGoldPrefab);
  engine::Field(v, "isOpen", isOpen, engine::kNoTemplate);
  engine::Field(v, "conversationText", conversationText);
  engine::Field(v, "text", text);
  engine::Field(v, "sellHereText", sellHereText);
  engine::Field(v, "dungeonEvent", dungeonEvent, engine::kNoTemplate);
  engine::Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
  engine::Field(v, "totalMoney", totalMoney);
  engine::Field(v, "discountAll", discountAll, engine::kNoTemplate);
  engine::Field(v, "time", time, engine::kRunTimeOnly);
  engine::Field(v, "willAllowForThisManySales", willAllowForThisManySales);
}

}  // namespace game
