// Cost evaluation (base amounts, cost modifiers, free costs), pruning of spent run-time costs,
// adding cost modifiers and paying costs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/items/usability/UsabilityWorld.h"

namespace {

using namespace usability_test;

TEST(CostValue, BaseAmountsAndModifiersEvaluateWithTheirEdges) {
  struct Case {
    const char* what;
    int baseValue;
    std::vector<std::pair<int, Length>> modifiers;
    int expected;
  };
  const std::vector<Case> cases = {
      {"no modifiers", 3, {}, 3},
      {"+2 and -4 for the turn", 3, {{2, Length::forTurn}, {-4, Length::forTurn}}, 1},
      {"-5 for the turn may make it free", 3, {{-5, Length::forTurn}}, 0},
      {"-5 for the combat keeps 1", 3, {{-5, Length::forCombat}}, 1},
      {"a later rise after the combat floor",
       3,
       {{-5, Length::forCombat}, {2, Length::forTurn}},
       3},
      {"a combat floor needs a base amount", 0, {{-5, Length::forCombat}}, 0},
      {"-901 makes it free", 3, {{4, Length::permanent}, {-901, Length::forTurn}}, 0},
      {"-901 frees even after a combat floor", 3, {{-901, Length::forCombat}}, 0},
      {"-900 is added normally", 1000, {{-900, Length::forTurn}}, 100},
      {"-900 on a small cost stops at 0", 3, {{-900, Length::forTurn}}, 0},
      {"no base and no modifiers stays unset", -999, {}, -999},
      {"no base counts from 0", -999, {{1, Length::forTurn}}, 1},
      {"no base and a reduction", -999, {{-2, Length::forCombat}}, 0},
  };
  for (const Case& c : cases) {
    auto cost = MakeCost(CostType::energy, c.baseValue, c.modifiers);
    cost->currentValue = 77;
    cost->GetCurrentValue();
    EXPECT_EQ(cost->currentValue, c.expected) << c.what;
  }
}

TEST(CostList, SpentRunTimeCostsArePrunedAndDesignerCostsStay) {
  Item2::CostList costs{
      MakeCost(CostType::energy, 0),                                  // designer, 0: stays
      MakeCost(CostType::mana, 0, {}, false),                         // spent: goes
      MakeCost(CostType::gold, 0, {}, false),                         // spent, right after: goes
      MakeCost(CostType::mana, 0, {{1, Length::forTurn}}, false),     // still modified: stays
      MakeCost(CostType::gold, 0, {{-901, Length::forTurn}}, false),  // free but modified: stays
      MakeCost(CostType::energy, -999),                               // designer, unset: stays
  };
  const auto kept = std::vector<std::shared_ptr<Cost>>{costs[0], costs[3], costs[4], costs[5]};
  Item2::CostList& same = Item2::GetCosts(costs);
  EXPECT_EQ(&same, &costs);
  EXPECT_EQ(costs, kept);
  std::vector<int> values;
  for (const auto& c : costs) values.push_back(c->currentValue);
  EXPECT_EQ(values, (std::vector<int>{0, 1, 0, -999}));

  // Lookups take the first cost of a kind.
  EXPECT_EQ(Item2::GetCurrentCost(CostType::energy, costs), 0);
  EXPECT_EQ(Item2::GetCurrentCost(CostType::mana, costs), 1);
  Item2::CostList none;
  EXPECT_EQ(Item2::GetCurrentCost(CostType::gold, none), -999);
}

TEST(CostList, AddCostChangesTheFirstCostOfItsKindOrAddsARunTimeOne) {
  CombatWorld w;
  Item2* item = w.AddItem("Wand", {0, 0});

  // Without a mana cost: a run-time cost holding the one modifier, evaluated only later.
  Item2::CostList costs{MakeCost(CostType::energy, 1), MakeCost(CostType::energy, 5)};
  item->AddCost(CostType::mana, 2, Length::forCombat, costs);
  ASSERT_EQ(costs.size(), 3u);
  const auto added = costs[2];
  EXPECT_EQ(added->type, CostType::mana);
  EXPECT_FALSE(added->originalCost);
  EXPECT_EQ(added->baseValue, 0);
  EXPECT_EQ(added->currentValue, 0);
  ASSERT_EQ(added->costModifiers.size(), 1u);
  EXPECT_EQ(added->costModifiers[0]->value, 2);
  EXPECT_EQ(added->costModifiers[0]->length, Length::forCombat);
  EXPECT_EQ(Item2::GetCurrentCost(CostType::mana, costs), 2);

  // With one: the first of its kind takes the modifier.
  item->AddCost(CostType::energy, 3, Length::forTurn, costs);
  EXPECT_EQ(costs[0]->costModifiers.size(), 1u);
  EXPECT_TRUE(costs[1]->costModifiers.empty());
  EXPECT_EQ(Item2::GetCurrentCost(CostType::energy, costs), 4);

  // Once the combat's modifier is gone, the spent run-time cost leaves at the next evaluation.
  added->costModifiers.clear();
  EXPECT_EQ(Item2::GetCurrentCost(CostType::mana, costs), -999);
  EXPECT_EQ(costs.size(), 2u);
}

TEST(CostList, AnUnsetDesignerCostStaysAndCountsFromZeroOnceModified) {
  CombatWorld w;
  Item2* item = w.AddItem("Charm", {0, 0});
  Item2::CostList costs{MakeCost(CostType::gold, -999)};
  EXPECT_EQ(Item2::GetCurrentCost(CostType::gold, costs), -999);
  ASSERT_EQ(costs.size(), 1u);
  item->AddCost(CostType::gold, 1, Length::forTurn, costs);
  ASSERT_EQ(costs.size(), 1u) << "the modifier joins the designer cost";
  EXPECT_EQ(Item2::GetCurrentCost(CostType::gold, costs), 1);
}

TEST(PayingCosts, EnergyComesFromTheActionPointsOfTheKindsAsked) {
  UsabilityWorld w;
  Item2* item = w.AddItem("Sword", {0, 0});
  struct Case {
    const char* what;
    int energy;
    std::vector<CostType> kinds;
    bool allKinds;
    int apAfter;
  };
  const std::vector<Case> cases = {
      {"all kinds", 2, {}, true, 1},
      {"energy asked", 2, {CostType::energy}, false, 1},
      {"only gold and mana asked", 2, {CostType::gold, CostType::mana}, false, 3},
      {"nothing to pay", 0, {}, true, 3},
  };
  for (const Case& c : cases) {
    w.player->AP = 3;
    Item2::CostList costs{MakeCost(CostType::energy, c.energy)};
    Item2::DetractCosts(item, costs, c.allKinds ? nullptr : &c.kinds);
    EXPECT_EQ(w.player->AP, c.apAfter) << c.what;
  }
  // A free cost pays nothing whatever its base.
  w.player->AP = 3;
  Item2::CostList free{MakeCost(CostType::energy, 2, {{-999, Length::forTurn}})};
  Item2::DetractCosts(item, free);
  EXPECT_EQ(w.player->AP, 3);
  // TODO(run director work, mana network): check that gold is taken through the run director
  // and mana drawn from the item's connected stones once ChangeGold and FlowMana act.
}

}  // namespace
