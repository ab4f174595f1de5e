// The store room: prices, the stock's layout, selling within the limit, the hints, the keeper's
// typing, the stock parked for a revisit, and the carving store of the carving deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "dungeon/Store.h"
#include "dungeon/TypedLine.h"
#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "items/StackableItem.h"
#include "items/Unset.h"
#include "run/Singleton.h"
#include "tests/dungeon/RoomEventWorld.h"

namespace {

using game::Item2;
using game::Store;
using Rarity = Item2::Rarity;
using ItemType = Item2::ItemType;
using Prop = game::DungeonEvent::EventProperty::Type;
using Type = game::DungeonEvent::DungeonEventType;

// Leaves the shared generator where its next draw of 0..6 comes out 0 (a sale) or not.
void NextSaleDrawIs(bool sale) {
  // Tries the seeds 1, 2, 3 and so on until one gives the wanted first draw. Range(0, 7) yields 0
  // to 6, so about one seed in seven gives a sale, and the search ends after a few tries for
  // either answer.
  for (uint32_t seed = 1;; ++seed) {
    engine::Random::InitState(seed);
    if ((engine::Random::Range(0, 7) == 0) == sale) {
      // The probe has already used up the draw it looked at. Seeding again with the same value
      // rewinds the generator, so the code under test gets that very draw and not the one after
      // it.
      engine::Random::InitState(seed);
      return;
    }
  }
}

// The room's event lives through the whole test, while the keeper comes and goes with each visit.
// What has to outlast a visit, the parked stock and the count of sales, is therefore looked up on
// the event. After Leave the keeper pointer is stale until Visit finds the new figure.
class StoreRoom : public room_test::RoomEventWorld {
 protected:
  void SetUp() override {
    RoomEventWorld::SetUp();
    event = Event(Type::Store, "templates/dungeon/figures/StoreKeeper.json");
    e.Step(1);
    Visit();
  }
  // The token arrives: a new keeper figure, linked to the room's event.
  void Visit() {
    event->Play();
    // The keeper is found by type, which is unambiguous as long as the figure of the last visit is
    // gone; Leave steps a frame after destroying it for that reason. A failed ASSERT_TRUE returns
    // from Visit alone, so a test body that called it would carry on.
    keeper = engine::World::FindObjectOfType<Store>();
    ASSERT_TRUE(keeper);
    e.Step(1);
  }
  // The token leaves: the keeper parks its stock and goes with its figure.
  void Leave() {
    // GoodBye has to come before the figure is destroyed: it moves the unsold items over to the
    // event, where the next keeper picks them up.
    keeper->GoodBye();
    engine::Destroy(keeper->gameObject());
    e.Step(1);
  }
  std::vector<Item2*> Stock() const {
    std::vector<Item2*> stock;
    // The filter is the sale flag and not the place of the item. An item the player has put in the
    // grid still counts until its flag is cleared, which the revisit tests below have to allow
    // for.
    for (Item2* item : engine::World::FindObjectsOfType<Item2>())
      if (item->isForSale) stock.push_back(item);
    return stock;
  }
  std::string Hint() const {
    return keeper->sellHereText->GetComponentInChildren<engine::WorldLabel>(true)->text;
  }

  game::DungeonEvent* event = nullptr;
  Store* keeper = nullptr;
};

// The table pins the base prices 6, 12, 20 and 35 and how they are cut. Halving is an integer
// division, so a Legendary on sale costs 35 / 2 = 17. An owned item is worth half and takes no
// sale on top: the owned Rare stays at 10 although the draw says sale. A fixed price of 4 likewise
// ignores the draw, and the fly discounts without needing one.
TEST_F(StoreRoom, PricesComeFromRarityOwnershipTheSaleDrawTheFlyAndAFixedPrice) {
  struct Case {
    const char* name;
    Rarity rarity;
    bool owned;
    bool carving;
    bool fly;
    int originalCost;
    bool saleDraw;
    int cost;
    bool discounted;
  };
  const Case cases[] = {
      {"common stock", Rarity::Common, false, false, false, game::kUnset, false, 6, false},
      {"uncommon stock", Rarity::Uncommon, false, false, false, game::kUnset, false, 12, false},
      {"rare stock", Rarity::Rare, false, false, false, game::kUnset, false, 20, false},
      {"legendary stock", Rarity::Legendary, false, false, false, game::kUnset, false, 35, false},
      {"legendary on sale", Rarity::Legendary, false, false, false, game::kUnset, true, 17, true},
      {"common on sale", Rarity::Common, false, false, false, game::kUnset, true, 3, true},
      {"owned rare sells for half", Rarity::Rare, true, false, false, game::kUnset, true, 10,
       false},
      {"owned legendary", Rarity::Legendary, true, false, false, game::kUnset, false, 17, false},
      {"owned carving", Rarity::Legendary, true, true, false, game::kUnset, false, 10, false},
      {"fixed price", Rarity::Legendary, false, false, false, 4, true, 4, false},
      {"uncommon after the fly", Rarity::Uncommon, false, false, true, game::kUnset, false, 6,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears out the items of the previous case and the frame after it lets them go, so that the
    // item made below is the one SetPrices works on.
    for (Item2* old : engine::World::FindObjectsOfType<Item2>()) engine::Destroy(old->gameObject());
    e.Step(1);
    // The keeper is shared by all cases, so the fly's discount is written in each round, also when
    // it is off.
    keeper->discountAll = c.fly;
    Item2* item = room_test::RoomEventWorld::MakeItem(
        "Thing", c.rarity, c.owned,
        c.carving ? std::vector<ItemType>{ItemType::Carving} : std::vector<ItemType>{});
    item->originalCost = c.originalCost;
    // An unset cost is what makes the item eligible for pricing; a cost that is already set would
    // be kept.
    item->cost = game::kUnset;
    // Prepared last, directly before SetPrices, because another random draw in between would use
    // up the one arranged here.
    NextSaleDrawIs(c.saleDraw);
    keeper->SetPrices();
    EXPECT_EQ(item->cost, c.cost);
    EXPECT_EQ(item->isDiscounted, c.discounted);
  }
}

// Both items are Legendary and unowned, so ordinary pricing would give 35 or 17. The one keeps its
// 9 because a set price is not drawn again, which also keeps prices stable when SetPrices runs
// more than once. The other stays unset because of its cantBeSold effect.
TEST_F(StoreRoom, ThePricingLeavesSetPricesAndUnsellableItemsAlone) {
  Item2* priced = MakeItem("Priced", Rarity::Legendary, false);
  priced->cost = 9;
  Item2* marked = MakeItem("Marked", Rarity::Legendary, false);
  marked->cost = game::kUnset;
  auto mark = std::make_shared<Item2::ItemStatusEffect>();
  mark->type = Item2::ItemStatusEffect::Type::cantBeSold;
  marked->activeItemStatusEffects.push_back(mark);
  keeper->SetPrices();
  EXPECT_EQ(priced->cost, 9);
  EXPECT_EQ(marked->cost, game::kUnset);
}

TEST_F(StoreRoom, TheFlyDiscountsTheWholeRemainingStock) {
  keeper->Open();
  const std::vector<Item2*> stock = Stock();
  ASSERT_EQ(stock.size(), 9u);
  // The stock is already priced at this point, some of it perhaps on sale. The expected cost
  // depends on the rarity alone, so an item that was on sale before must not be cut a second time.
  keeper->GetFly();
  for (const Item2* item : stock) {
    EXPECT_TRUE(item->isDiscounted);
    EXPECT_EQ(item->cost, Store::ReducedPrice(item->rarity));
  }
}

TEST_F(StoreRoom, ATapLaysOutNineItemsFourAboveFiveBelowTheRareAndLegendaryLast) {
  keeper->Open();
  EXPECT_TRUE(keeper->isOpen);
  EXPECT_EQ(gm->numOfItemsAllowedToTake, 99);
  EXPECT_EQ(gm->inventoryPhase, game::GameManager::InventoryPhase::open);
  std::vector<Item2*> stock = Stock();
  ASSERT_EQ(stock.size(), 9u);
  // The order in which the world returns items says nothing about their places. Sorting by row
  // from the top and then by x from the left makes index i match spots[i]: 0 to 3 are the upper
  // row at y = 6, 4 to 8 the lower one at y = 4.5.
  std::sort(stock.begin(), stock.end(), [](Item2* a, Item2* b) {
    const engine::Vec3 pa = a->transform()->position(), pb = b->transform()->position();
    return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
  });
  const engine::Vec2 spots[] = {{-3, 6},    {-1, 6},   {1, 6},    {3, 6},   {-4, 4.5f},
                                {-2, 4.5f}, {0, 4.5f}, {2, 4.5f}, {4, 4.5f}};
  for (size_t i = 0; i < stock.size(); ++i) {
    const engine::Vec3 at = stock[i]->transform()->position();
    EXPECT_EQ((engine::Vec2{at.x, at.y}), spots[i]) << i;
    auto* handle = stock[i]->gameObject()->GetComponent<game::ItemMovement>();
    ASSERT_TRUE(handle);
    // With this flag an item that is dragged and let go elsewhere goes back to its place in the
    // display.
    EXPECT_TRUE(handle->returnsToOutOfInventoryPosition);
    EXPECT_NE(stock[i]->cost, game::kUnset) << "priced";
  }
  // The two last places hold the Rare and the Legendary draws (the pool gives what it has).
  EXPECT_EQ(stock[7]->transform()->parent(), gm->itemsParent->transform());
  keeper->Open();
  EXPECT_EQ(Stock().size(), 9u) << "an open store ignores taps";
}

TEST_F(StoreRoom, TheThirdSaleIsTakenTheFourthRefused) {
  std::vector<Item2*> owned;
  for (int i = 0; i < 4; ++i) {
    owned.push_back(MakeItem("Owned" + std::to_string(i), Rarity::Uncommon, true));
    // Priced by hand, since SetPrices is not run here; 6 is also what an owned Uncommon is worth,
    // half of 12.
    owned.back()->cost = 6;
  }
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(keeper->BuyPlayerItem(owned[i])) << i;
  // The count is kept on the event, so leaving and coming back does not give the player three new
  // sales.
  EXPECT_EQ(event->GetEventPropertyValue(Prop::boughtItems), 3);
  EXPECT_FALSE(keeper->BuyPlayerItem(owned[3]));
  EXPECT_FALSE(owned[3]->destroyed);
  EXPECT_TRUE(owned[0]->destroyed);
  // The item is of a kind this store takes, so the hint comes from the reached limit and not from
  // the item's type.
  keeper->ShowSellText(owned[3]);
  EXPECT_EQ(Hint(), "I can't buy any more");
}

TEST_F(StoreRoom, ASalePaysThePriceTimesTheSellBonus) {
  for (int multi : {1, 2}) {
    SCOPED_TRACE(multi);
    // Gold lies in the world as stackable items. The gold paid in the first round has to go, or
    // the second would count 10 + 20 = 30 instead of 20.
    for (auto* stack : engine::World::FindObjectsOfType<game::StackableItem>())
      engine::Destroy(stack->gameObject());
    e.Step(1);
    gm->SellMulti = multi;
    Item2* item = MakeItem("Owned", Rarity::Rare, true);
    item->cost = 10;
    ASSERT_TRUE(keeper->BuyPlayerItem(item));
    e.Step(2);
    EXPECT_EQ(gm->GetCurrentGold(), 10 * multi);
  }
}

// The two kinds of store are mirror images: a normal one takes plain items and refuses carvings, a
// carving store the reverse. Switching carvingStore on the same keeper shows that the hint is
// worked out anew on each call.
TEST_F(StoreRoom, TheSellHintSaysWhatTheKeeperTakes) {
  Item2* plain = MakeItem("Plain", Rarity::Common, true);
  Item2* carving = MakeItem("Carving", Rarity::Common, true, {ItemType::Carving});
  keeper->ShowSellText(plain);
  EXPECT_TRUE(keeper->sellHereText->activeSelf());
  EXPECT_FALSE(keeper->text->activeSelf());
  EXPECT_EQ(Hint(), "Drop here to sell");
  keeper->ShowSellText(carving);
  EXPECT_EQ(Hint(), "I don't buy that");
  EXPECT_FALSE(keeper->BuyPlayerItem(carving)) << "a normal store takes no carvings";
  keeper->carvingStore = true;
  keeper->ShowSellText(carving);
  EXPECT_EQ(Hint(), "Drop here to remove");
  keeper->ShowSellText(plain);
  EXPECT_EQ(Hint(), "I don't buy that");
  // Nothing is dragged: the next frame hides the hint again.
  e.Step(1);
  EXPECT_FALSE(keeper->sellHereText->activeSelf());
  EXPECT_TRUE(keeper->text->activeSelf());
}

TEST_F(StoreRoom, TheKeeperTypesOneCharacterAFrame) {
  keeper->Say("Hello");
  EXPECT_EQ(keeper->conversationText->text, "");
  // Say starts from an empty text and each frame adds one character, so three frames show "Hel".
  // The five frames after that are more than the two letters left, which checks that typing stops
  // at the end of the line.
  e.Step(3);
  EXPECT_EQ(keeper->conversationText->text, "Hel");
  e.Step(5);
  EXPECT_EQ(keeper->conversationText->text, "Hello");
  // Tags type in no time and come with the character after them.
  EXPECT_EQ(game::TypedLine::Prefix("<b>ab</b>c", 1), "<b>a");
  EXPECT_EQ(game::TypedLine::CountVisible("<b>ab</b>c"), 3);
}

TEST_F(StoreRoom, ARevisitShowsTheParkedStockWithItsPricesAndTheSaleCount) {
  keeper->Open();
  std::vector<Item2*> stock = Stock();
  ASSERT_EQ(stock.size(), 9u);
  // One item bought (in the grid), one owned item sold.
  stock[0]->gameObject()->GetComponent<game::ItemMovement>()->inGrid = true;
  Item2* owned = MakeItem("Owned", Rarity::Common, true);
  owned->cost = 3;
  ASSERT_TRUE(keeper->BuyPlayerItem(owned));
  std::vector<std::pair<Item2*, int>> prices;
  // The eight items left are remembered by pointer together with their costs. The checks after the
  // revisit thus show that the same objects return, and that the sale draw is not repeated for
  // them.
  for (size_t i = 1; i < stock.size(); ++i) prices.emplace_back(stock[i], stock[i]->cost);
  Leave();
  for (const auto& [item, cost] : prices) {
    EXPECT_FALSE(item->gameObject()->activeSelf()) << "parked";
    EXPECT_EQ(item->transform()->parent(), event->transform());
  }
  Visit();
  keeper->Open();
  for (const auto& [item, cost] : prices) {
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->cost, cost) << "the old price";
  }
  EXPECT_EQ(Stock().size(), 9u) << "the eight left and the bought one, no new stock";
  EXPECT_EQ(event->GetEventPropertyValue(Prop::boughtItems), 1);
}

TEST_F(StoreRoom, ABoughtOutStoreLaysOutANewStockOnTheNextVisit) {
  keeper->Open();
  // With the whole stock in the grid there is nothing left for the keeper to park, so the next
  // visit finds no old stock on the event.
  for (Item2* item : Stock()) item->gameObject()->GetComponent<game::ItemMovement>()->inGrid = true;
  Leave();
  EXPECT_FALSE(event->IsFinished());
  // If the flag stayed set, Stock would count these nine along with the nine new ones.
  for (Item2* item : Stock()) item->isForSale = false;  // the walk made them the player's
  Visit();
  keeper->Open();
  EXPECT_EQ(Stock().size(), 9u);
}

}  // namespace

// A carving store on a Tote run: its stock comes from the carving deck, and it takes carvings
// out of the deck for their price.
class CarvingStoreRoom : public room_test::RoomEventWorld {
 protected:
  void SetUp() override {
    RoomEventWorld::SetUp();
    settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
    settings->character = game::CharacterName::Tote;
    tote = engine::GameObject::Create("Tote")->AddComponent<game::Tote>();
    gm->itemsToSpawn = {room_test::Load("templates/items/SnakeCarving.json"),
                        room_test::Load("templates/items/WolfCarving.json")};
    event = Event(Type::Store, "templates/dungeon/figures/CarvingStoreKeeper.json");
    e.Step(1);
    event->Play();
    keeper = engine::World::FindObjectOfType<Store>();
    // The flag comes from the figure's template, not from the test. The tests below rely on it, so
    // a template without it stops them here.
    ASSERT_TRUE(keeper && keeper->carvingStore);
    e.Step(1);
  }
  // A carving of the player's deck, undrawn.
  Item2* DeckCarving(int cost) {
    // The carving is marked as owned before it joins the undrawn pile. A cost of kUnset leaves it
    // unpriced, so the keeper has to work out the price at the sale.
    engine::GameObject* g = engine::Instantiate(
        *room_test::Load("templates/items/SnakeCarving.json"), engine::Vec3{}, 0.f);
    auto* item = g->GetComponent<Item2>();
    item->isOwned = true;
    item->cost = cost;
    tote->AddNewCarvingToUndrawn(g);
    return item;
  }
  void GiveGold(int amount) {
    gm->ChangeGold(amount);
    e.Step(2);
  }

  game::Singleton* settings = nullptr;
  game::Tote* tote = nullptr;
  game::DungeonEvent* event = nullptr;
  Store* keeper = nullptr;
};

TEST_F(CarvingStoreRoom, ATapLaysOutFiveCarvingsOfTheDeckForSale) {
  keeper->Open();
  e.Step(1);
  std::vector<Item2*> stock;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    if (item->isForSale) stock.push_back(item);
  ASSERT_EQ(stock.size(), 5u);
  for (Item2* item : stock) {
    EXPECT_TRUE(std::find(item->itemType.begin(), item->itemType.end(), ItemType::Carving) !=
                item->itemType.end());
    // The sale draw is left to chance in this test, so the expected cost follows whichever way it
    // went: the full price, or half of it in integer division.
    EXPECT_EQ(item->cost, Store::BuyPrice(item->rarity) / (item->isDiscounted ? 2 : 1));
    // Laid out as the deck's offers are: resting on their home spot, bobbing just above it.
    const game::ItemMovement* m = game::ItemMovement::Of(item);
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->outOfInventoryPosition.y, 3.45f);
    EXPECT_GE(item->transform()->position().y, 3.45f - 1e-4f);
    EXPECT_LE(item->transform()->position().y, 3.45f + 0.125f + 1e-4f);
  }
}

// Here the player pays the keeper, the reverse of a normal sale. Two carvings at 10 each take 25
// gold down to 5; the second 10 is the worth of an owned carving from the price table above.
TEST_F(CarvingStoreRoom, RemovingACarvingCostsItsPriceAndTakesItOutOfTheDeck) {
  GiveGold(25);
  Item2* priced = DeckCarving(10);
  // An unpriced carving costs what an owned carving is worth, not a negative price.
  Item2* unpriced = DeckCarving(game::kUnset);
  ASSERT_TRUE(keeper->BuyPlayerItem(priced));
  ASSERT_TRUE(keeper->BuyPlayerItem(unpriced));
  e.Step(2);
  EXPECT_EQ(gm->GetCurrentGold(), 5);
  EXPECT_EQ(tote->GetCarvingsUndrawn(), 0);
  EXPECT_EQ(event->GetEventPropertyValue(Prop::boughtItems), 2);

  Item2* third = DeckCarving(10);
  // Two carvings have been bought, below the three a normal store allows, so it is the lack of
  // gold that refuses this one. A refusal must leave gold, deck and carving untouched.
  EXPECT_FALSE(keeper->BuyPlayerItem(third)) << "5 gold is short of 10";
  e.Step(2);
  EXPECT_EQ(gm->GetCurrentGold(), 5);
  EXPECT_TRUE(tote->CardIsOwned(third->gameObject()));
  EXPECT_FALSE(third->destroyed);
}

TEST_F(CarvingStoreRoom, TheDeckIconSaysRemoveHereUntilThePlayerWalksAway) {
  // The deck's UI of the shipped scene carries the hint as the icon's second child.
  tote->toteAdditionalUIPrefab = room_test::Load("templates/ui/ToteDeck.json");
  engine::GameObject::Create("Inventory")->SetTag("Inventory");
  tote->SetupToteUI();
  ASSERT_TRUE(tote->undrawnCarvingsIcon);
  // The keeper from SetUp arrived before the icon existed. Playing the event again brings a new
  // one that finds the deck's UI in place and can switch the hint on.
  engine::Destroy(keeper->gameObject());
  e.Step(1);
  event->Play();
  keeper = engine::World::FindObjectOfType<Store>();
  e.Step(2);
  engine::GameObject* hint = tote->undrawnCarvingsIcon->transform()->children()[1]->gameObject();
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(hint->GetComponentInChildren<engine::Label>(true)->text, "Drop here to remove");
  // No frame is stepped after this call, so GoodBye itself has to hide the hint.
  keeper->GoodBye();
  EXPECT_FALSE(hint->activeSelf());
}
