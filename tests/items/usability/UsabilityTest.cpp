// The checks run before an item acts: each refusal with its one message, the order of the
// checks, and the energy-ad window offered instead of a message when energy is short.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/items/usability/UsabilityWorld.h"

namespace {

using namespace usability_test;

// The refusals of the full check before an active use. The player has 3 action points and no
// gold stack, so any gold cost is more than the player has.
TEST(Usability, EachRefusalShowsItsOneMessage) {
  // Each arrange step alters a usable starting state: energy cost 2 against 3 action points, and
  // one use left this combat.
  struct Case {
    const char* what;
    std::function<void(UsabilityWorld&, Item2&)> arrange;
    const char* message;  // nullptr: the item may be used
  };
  const std::vector<Case> cases = {
      {"usable", [](UsabilityWorld&, Item2&) {}, nullptr},
      {"another item is selected for a combo",
       [](UsabilityWorld& w, Item2&) {
         // The selection is a different item from the one being checked, which is what makes the
         // check refuse.
         w.flow->selectedItem = w.AddItem("Combo", {3, 0});
       },
       "gm24"},
      {"a selected combo this item may join",
       [](UsabilityWorld& w, Item2& item) {
         w.flow->selectedItem = w.AddItem("Combo", {3, 0});
         item.canBeComboed = true;
       },
       nullptr},
      {"no costs, even with uses left", [](UsabilityWorld&, Item2& item) { item.costs.clear(); },
       "gm25"},
      {"only a spent run-time cost",
       [](UsabilityWorld&, Item2& item) { item.costs = {MakeCost(CostType::mana, 0, {}, false)}; },
       "gm25"},
      {"energy above the action points, no ad chance left",
       [](UsabilityWorld& w, Item2& item) {
         // With a chance left, short energy would open the ad window instead of showing this
         // message.
         w.player->APAdChance = 0;
         // 4 is above the 3 action points; the case below with exactly 3 passes, so the comparison
         // allows equality.
         item.costs[0]->baseValue = 4;
       },
       "gm15"},
      {"exactly the action points",
       [](UsabilityWorld&, Item2& item) { item.costs[0]->baseValue = 3; }, nullptr},
      {"no energy cost at all",
       [](UsabilityWorld&, Item2& item) { item.costs = {MakeCost(CostType::gold, 0)}; }, nullptr},
      {"gold above the gold held",
       [](UsabilityWorld&, Item2& item) { item.costs.push_back(MakeCost(CostType::gold, 1)); },
       "gm27"},
      {"gold is checked before the use limits",
       [](UsabilityWorld&, Item2& item) {
         // Both the gold cost and the limit would refuse. Getting gm27 rather than gm30 proves the
         // order of the checks.
         item.costs.push_back(MakeCost(CostType::gold, 1));
         item.usesLimits = {MakeLimit(Limit::Type::total, 0)};
       },
       "gm27"},
      {"a per-combat limit used up",
       [](UsabilityWorld&, Item2& item) { item.usesLimits[0]->currentValue = 0; }, "gm28"},
      {"a per-turn limit used up",
       [](UsabilityWorld&, Item2& item) {
         item.usesLimits.push_back(MakeLimit(Limit::Type::perTurn, 0));
       },
       "gm29"},
      {"a total limit overdrawn",
       [](UsabilityWorld&, Item2& item) {
         // A limit below zero counts as used up too, not only one at exactly 0.
         item.usesLimits.push_back(MakeLimit(Limit::Type::total, -1));
       },
       "gm30"},
      {"the first exhausted limit in list order speaks",
       [](UsabilityWorld&, Item2& item) {
         // The per-turn limit still has 2 uses and is passed over. The total limit at 0 comes next
         // and speaks with gm30, before the per-combat one could give gm28.
         item.usesLimits = {MakeLimit(Limit::Type::perTurn, 2), MakeLimit(Limit::Type::total, 0),
                            MakeLimit(Limit::Type::perCombat, 0)};
       },
       "gm30"},
      {"the limits are checked before the disabled mark",
       [](UsabilityWorld&, Item2& item) {
         item.usesLimits[0]->currentValue = 0;
         item.activeItemStatusEffects.push_back(MakeMark(MarkType::disabled, 0));
       },
       "gm28"},
      {"disabled",
       [](UsabilityWorld&, Item2& item) {
         item.activeItemStatusEffects.push_back(MakeMark(MarkType::locked, 0));
         // An amount of 0 still refuses: the mark's presence decides, not its number. It is also
         // found behind another mark.
         item.activeItemStatusEffects.push_back(MakeMark(MarkType::disabled, 0, MarkLength::turns));
       },
       "gm31"},
      {"other marks don't refuse",
       [](UsabilityWorld&, Item2& item) {
         item.activeItemStatusEffects.push_back(MakeMark(MarkType::heavy, 0));
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The verdict must be the same either way; only the message depends on whether a reason is to
    // be shown.
    for (bool showReason : {true, false}) {
      // A fresh world for each run keeps one case's selection, costs or marks from reaching the
      // next.
      UsabilityWorld w;
      Item2* item = w.AddItem("Sword", {0, 0});
      item->costs = {MakeCost(CostType::energy, 2)};
      item->usesLimits = {MakeLimit(Limit::Type::perCombat, 1)};
      // Runs after the starting costs and limits are set, because several cases index the first
      // entry of those lists.
      c.arrange(w, *item);
      // Empties whatever the setup may have shown, so the later comparison sees only the messages
      // of the check.
      w.TakeShown();
      EXPECT_EQ(item->CanBeUsedActive(showReason, item->costs, true), c.message == nullptr);
      const std::vector<std::string> expected = c.message && showReason
                                                    ? std::vector<std::string>{c.message}
                                                    : std::vector<std::string>{};
      EXPECT_EQ(w.TakeShown(), expected) << (showReason ? "shown" : "silent");
      EXPECT_EQ(w.EnergyAdWindows(), 0u);
    }
  }
}

TEST(Usability, TheCostAndLimitCheckLeavesEnergyAndLimitsWhenAsked) {
  UsabilityWorld w;
  Item2* item = w.AddItem("Sword", {0, 0});
  // Energy 9 exceeds the action points and the limit is at 0, so either would refuse if it were
  // asked about.
  item->costs = {MakeCost(CostType::energy, 9)};
  item->usesLimits = {MakeLimit(Limit::Type::perTurn, 0)};
  EXPECT_TRUE(item->CanBeUsed(true, item->costs, false)) << "energy and limits are not asked";
  EXPECT_FALSE(item->CanBeUsed(true, item->costs, true));
  // The third argument brings the limit into the check. Reading the messages also clears them, so
  // the gold message below stands alone.
  EXPECT_EQ(w.TakeShown(), std::vector<std::string>{"gm29"});
  // The carving and context-menu lists are checked the same way as the item's own.
  Item2::CostList summoning{MakeCost(CostType::gold, 2)};
  // Gold is checked even when energy and limits are not asked: 2 gold against none held refuses.
  EXPECT_FALSE(item->CanBeUsed(true, summoning, false));
  EXPECT_EQ(w.TakeShown(), std::vector<std::string>{"gm27"});
}

TEST(Usability, ShortEnergyOpensTheEnergyAdWindowOnceInsteadOfAMessage) {
  UsabilityWorld w;
  Item2* item = w.AddItem("Hammer", {0, 0});
  item->costs = {MakeCost(CostType::energy, 2)};
  // One action point against a cost of 2 makes the energy short, and the one chance permits the
  // offer.
  w.player->AP = 1;
  w.player->APAdChance = 1;

  EXPECT_FALSE(item->CanBeUsedActive(false, item->costs, true));
  EXPECT_EQ(w.EnergyAdWindows(), 0u) << "a silent check offers nothing";

  // Opening the window does not make the item usable; this use is still refused.
  EXPECT_FALSE(item->CanBeUsedActive(true, item->costs, true));
  EXPECT_EQ(w.EnergyAdWindows(), 1u);
  EXPECT_TRUE(w.TakeShown().empty());

  EXPECT_FALSE(item->CanBeUsedActive(true, item->costs, true));
  // The count is of windows open now, so it stays at 1 here and reads 1 again after the first is
  // closed and another opens.
  EXPECT_EQ(w.EnergyAdWindows(), 1u) << "a second tap while it is open opens nothing";
  EXPECT_TRUE(w.TakeShown().empty());

  // Once closed, a further tap offers it again.
  w.ui->CloseUI("Prefabs/UI/UIADEnergy");
  // Lets the engine advance once between closing the window and the next tap.
  w.engine.Step(1);
  EXPECT_FALSE(item->CanBeUsedActive(true, item->costs, true));
  EXPECT_EQ(w.EnergyAdWindows(), 1u);
}

TEST(Usability, TheEnergyAdIsOfferedOnlyInAFightWithChancesLeft) {
  struct Case {
    const char* what;
    int energy;
    int chances;
    bool enemyAlive;
    bool offered;
  };
  // The first row meets every condition; each later row breaks exactly one of them. Energy 3
  // against 3 action points is enough, and -999 stands for an unset cost.
  const std::vector<Case> cases = {
      {"energy short in a fight", 4, 1, true, true}, {"energy enough", 3, 1, true, false},
      {"no energy cost", -999, 1, true, false},      {"no chance left", 4, 0, true, false},
      {"no living enemy", 4, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A window left open by one case would hide the offer in the next, so each case gets its own
    // world.
    UsabilityWorld w;
    Item2* item = w.AddItem("Hammer", {0, 0});
    item->costs = {MakeCost(CostType::energy, c.energy)};
    w.player->AP = 3;
    w.player->APAdChance = c.chances;
    Enemy* enemy = w.AddEnemy("Rat", 1, 5);
    // The enemy stays in the world at 0 health; it is being alive that counts, not being present.
    if (!c.enemyAlive) enemy->stats->health = 0;
    EXPECT_EQ(item->CheckFillAP(), c.offered);
    EXPECT_EQ(w.EnergyAdWindows(), c.offered ? 1u : 0u);
    if (c.offered) {
      // True means the energy is short and the ad applies, not that a window was opened by this
      // very call.
      EXPECT_TRUE(item->CheckFillAP()) << "still short";
      EXPECT_EQ(w.EnergyAdWindows(), 1u) << "not opened over an open one";
    }
  }
}

}  // namespace
