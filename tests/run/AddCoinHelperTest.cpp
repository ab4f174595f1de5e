// The 20 gold of a watched ad: into the held gold, onto a free cell, as an event option's play,
// or into the held gold all the same.
#include "run/AddCoinHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dungeon/EventButton.h"
#include "engine/data/Template.h"
#include "items/StackableItem.h"
#include "tests/backpack/PackWorld.h"
#include "tests/support/PopUpLog.h"

namespace {

using engine::GameObject;
using game::AddCoinHelper;
using game::ItemMovement;

// Checks where a watched ad's 20 gold ends up, by running one table of situations through
// AddCoinHelper. SetUp gives the director a gold prefab, and the two helpers put the world into a
// case's state before the helper object is built. After OnAdSuc the test reads two results: the
// gold piles that now exist, with their inGrid flags, and the pop-ups in the captured log. The
// world is rebuilt for each case, so no pile carries over into the next.
class AddCoin : public pack_world::PackWorld {
 protected:
  void SetUp() override {
    PackWorld::SetUp();
    std::vector<std::string> errors;
    director->goldPrefab =
        engine::Template::Create("templates/test/Gold.json",
                                 {{"name", "Gold"},
                                  {"components",
                                   {{{"type", "SpriteRenderer"}},
                                    {{"type", "BoxCollider2D"}},
                                    {{"type", "Item2"}, {"fields", {{"itemType", {"Gold"}}}}},
                                    {{"type", "StackableItem"}, {"fields", {{"amount", 0}}}},
                                    {{"type", "ItemMovement"}}}}},
                                 errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }

  void HoldGold(int amount) {
    GameObject* g = GameObject::Create("Held gold", itemParent->transform());
    g->AddComponent<game::Item2>()->itemType = {game::Item2::ItemType::Gold};
    auto* stack = g->AddComponent<game::StackableItem>();
    // The held amount is what goldNum must report: with 5 here the helper's goldNum is 5, and
    // without this object it is 0.
    stack->amount = amount;
    stack->real = true;
  }
  void FillPack() {
    for (int y = 0; y < 3; ++y) MakeItem("Row", {1, float(y)}, 3, true);
  }
  /// The gold piles made since the start: in the grid or not.
  std::vector<bool> NewPilesInGrid() {
    std::vector<bool> piles;
    // The name filter keeps out the pile made by HoldGold, which is called "Held gold", so the
    // result holds only what the reward created.
    for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
      if (m->gameObject()->name() == "Gold(Clone)") piles.push_back(m->inGrid);
    return piles;
  }
};

TEST_F(AddCoin, TheRewardGoesWhereThePlayerCanTakeIt) {
  struct Case {
    const char* name;
    int held;
    bool packFull;
    bool option;
    bool noGoldTip;
    std::vector<bool> piles;  // the new piles, by whether they lie in the grid
    const char* popUp;
  };
  // The rows also fix the precedence. The first two pass an option as well, yet held gold and then
  // a free cell win over it. Only with a full pack and no held gold does the option take the
  // reward, leaving no pile; without an option a pile appears outside the grid.
  const Case cases[] = {
      {"gold held", 5, false, true, false, {false}, "Get gold*20"},
      {"a free cell", 0, false, true, false, {true}, "Get gold*20"},
      {"an event option", 0, true, true, true, {}, "get rewarded"},
      {"none of them", 0, true, false, false, {false}, "Get gold*20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    if (c.held) HoldGold(c.held);
    if (c.packFull) FillPack();
    game::EventButton* option =
        c.option ? GameObject::Create("Option")->AddComponent<game::EventButton>() : nullptr;
    engine::Log::StartCapture();
    AddCoinHelper helper(option);
    EXPECT_EQ(helper.goldNum, c.held);
    EXPECT_EQ(helper.ShowNoneRewardGoldTip(), c.noGoldTip);
    helper.OnAdSuc();
    EXPECT_EQ(NewPilesInGrid(), c.piles);
    EXPECT_EQ(poptest::PopUpsLogged(), std::vector<std::string>{c.popUp});
  }
}

}  // namespace
