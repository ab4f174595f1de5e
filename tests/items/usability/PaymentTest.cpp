// Paying for a use with each cost kind through the game's own holders: action points, the gold
// stack, and mana drawn from the stones connected to the item; and the refusals when the gold
// or the connected mana fall short.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "items/ManaStone.h"
#include "items/StackableItem.h"
#include "tests/items/usability/UsabilityWorld.h"

namespace {

using namespace usability_test;

// A 4 x 1 backpack: the wand at (0, 0), a stone beside it holding 1, and a second stone two
// cells further that holds 4, linked through a conductive wire at (2, 0).
struct Shop : UsabilityWorld {
  Item2* wand = Collide(AddItem("Wand", {0, 0}));
  game::ManaStone* nearStone = Stone("Near", {1, 0}, 1);
  Item2* wire = Collide(AddItem("Wire", {2, 0}));
  game::ManaStone* farStone = Stone("Far", {3, 0}, 4);
  game::StackableItem* gold = nullptr;

  Shop() {
    AddGrid(4, 1);
    auto mark = std::make_shared<Item2::ItemStatusEffect>();
    mark->type = Item2::ItemStatusEffect::Type::conductive;
    wire->activeItemStatusEffects.push_back(mark);
    Item2* pile = AddItem("Gold", {5, 5}, {}, {ItemType::Gold}, false);
    gold = pile->gameObject()->AddComponent<game::StackableItem>();
    gold->amount = 10;
    gold->real = true;
  }

  game::ManaStone* Stone(const std::string& name, engine::Vec2 at, int power) {
    Item2* item = Collide(AddItem(name, at, {}, {ItemType::ManaStone}));
    auto* stone = item->gameObject()->AddComponent<game::ManaStone>();
    stone->maxPower = 5;
    stone->currentPower = power;
    return stone;
  }
};

TEST(Payment, EachCostKindIsTakenFromItsHolder) {
  Shop s;
  s.wand->costs = {MakeCost(CostType::energy, 2), MakeCost(CostType::gold, 3),
                   MakeCost(CostType::mana, 3)};
  ASSERT_TRUE(s.wand->CanBeUsedActive(true, s.wand->costs, true));
  Item2::DetractCosts(s.wand, s.wand->costs);
  EXPECT_EQ(s.player->AP, 1);
  EXPECT_EQ(s.director->GetCurrentGold(), 7);
  // The emptiest stone gives first: the near one is emptied, the far one gives the other 2.
  EXPECT_EQ(s.nearStone->currentPower, 0);
  EXPECT_EQ(s.farStone->currentPower, 2);
  EXPECT_TRUE(s.TakeShown().empty());
}

TEST(Payment, OnlyTheKindsAskedForArePaid) {
  Shop s;
  s.wand->costs = {MakeCost(CostType::energy, 2), MakeCost(CostType::gold, 3),
                   MakeCost(CostType::mana, 1)};
  const std::vector<Item2::Cost::Type> kinds{CostType::mana, CostType::gold};
  Item2::DetractCosts(s.wand, s.wand->costs, &kinds);
  EXPECT_EQ(s.player->AP, 3);
  EXPECT_EQ(s.director->GetCurrentGold(), 7);
  EXPECT_EQ(s.nearStone->currentPower, 0);
  EXPECT_EQ(s.farStone->currentPower, 4);
}

TEST(Payment, ShortGoldAndShortConnectedManaAreRefused) {
  struct Row {
    const char* what;
    CostType kind;
    int amount;
    bool cutTheWire;
    const char* message;
  };
  const Row rows[] = {
      {"gold held", CostType::gold, 10, false, nullptr},
      {"gold short", CostType::gold, 11, false, "gm27"},
      {"both stones' mana", CostType::mana, 5, false, nullptr},
      {"more than both stones", CostType::mana, 6, false, "gm26"},
      {"the far stone cut off", CostType::mana, 2, true, "gm26"},
  };
  for (const Row& row : rows) {
    Shop s;
    if (row.cutTheWire) s.wire->activeItemStatusEffects.clear();
    s.wand->costs = {MakeCost(CostType::energy, 1), MakeCost(row.kind, row.amount)};
    const bool usable = s.wand->CanBeUsedActive(true, s.wand->costs, true);
    EXPECT_EQ(usable, row.message == nullptr) << row.what;
    const auto shown = s.TakeShown();
    if (row.message)
      EXPECT_EQ(shown, (std::vector<std::string>{row.message})) << row.what;
    else
      EXPECT_TRUE(shown.empty()) << row.what;
  }
}

}  // namespace
