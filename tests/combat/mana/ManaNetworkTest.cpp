// The mana network: which stones and items an item reaches, paying mana emptiest stone first,
// giving mana fullest stone first, and the flow visuals both make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "tests/support/ManaWorld.h"

namespace mana_test {
namespace {

using Names = std::vector<std::string>;

Names NamesOf(const std::vector<game::PathFinding::TransformAndPath>& found) {
  Names names;
  for (const auto& pair : found) names.push_back(pair.t ? pair.t->gameObject()->name() : "?");
  return names;
}

// Cost 3 against a stone of 4 next to the item and one of 1 behind it: the emptier (farther)
// stone gives first, the other keeps 2; each giving stone sends one visual from itself, under
// the items' parent, that ends on the item and is gone shortly after.
TEST(ManaNetwork, PayingTakesFromTheEmptiestStoneFirstAndSendsOneVisualPerStone) {
  ManaWorld w;
  Item2* wand = w.AddItem("Wand", {0, 0});
  ManaStone* near = w.AddStone("Near", {1, 0}, 4, 5);
  ManaStone* far = w.AddStone("Far", {2, 0}, 1);

  w.flow->FlowMana(wand, 3);
  EXPECT_EQ(far->currentPower, 0);
  EXPECT_EQ(near->currentPower, 2);

  std::vector<ManaFlow*> visuals = ManaWorld::Visuals();
  ASSERT_EQ(visuals.size(), 2u);
  EXPECT_TRUE(Same(ManaWorld::At(visuals[0]), {2, 0, 4}));
  EXPECT_TRUE(Same(ManaWorld::At(visuals[1]), {1, 0, 4}));
  for (ManaFlow* v : visuals) EXPECT_EQ(v->transform()->parent(), w.items->transform());

  engine::Ref<ManaFlow> fromFar = visuals[0], fromNear = visuals[1];
  EXPECT_TRUE(w.StepUntil(
      [&] {
        return fromFar && Same(ManaWorld::At(fromFar.Get()), {0, 0, 0});
      },
      1));
  EXPECT_TRUE(w.StepUntil([&] { return fromFar.IsNull() && fromNear.IsNull(); }, 1));
}

// More cost than the stones hold empties them all and leaves the rest unpaid, quietly.
TEST(ManaNetwork, PayingMoreThanTheStonesHoldEmptiesThemWithoutComplaint) {
  ManaWorld w;
  Item2* wand = w.AddItem("Wand", {1, 1});
  ManaStone* one = w.AddStone("One", {0, 1}, 1);
  ManaStone* two = w.AddStone("Two", {2, 1}, 2);
  ManaStone* unlimited = w.AddStone("Unlimited", {1, 2}, 999, 999);
  engine::Log::StartCapture();
  w.flow->FlowMana(wand, 5);
  const auto lines = engine::Log::StopCapture();
  EXPECT_EQ(one->currentPower, 0);
  EXPECT_EQ(two->currentPower, 0);
  // A stone above 998 stands for unlimited mana and never gives.
  EXPECT_EQ(unlimited->currentPower, 999);
  EXPECT_EQ(ManaWorld::Visuals().size(), 2u);
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST(ManaNetwork, PayingWithAnimationsOffMakesNoVisual) {
  ManaWorld w;
  w.settings->playerAnimations = false;
  Item2* wand = w.AddItem("Wand", {0, 0});
  ManaStone* stone = w.AddStone("Stone", {1, 0}, 3);
  w.flow->FlowMana(wand, 2);
  EXPECT_EQ(stone->currentPower, 1);
  EXPECT_TRUE(ManaWorld::Visuals().empty());
}

// Giving mana fills the fullest stone with room first and passes the overflow on; what fits
// nowhere is lost. One visual per stone that takes mana, whatever the animations option says.
TEST(ManaNetwork, GivingFillsTheFullestStoneFirstAndPassesTheOverflowOn) {
  struct Row {
    int amount;
    int emptyAfter, fullerAfter;
    size_t visuals;
  };
  for (const Row& row : {Row{4, 3, 3, 2}, Row{2, 1, 3, 2}, Row{1, 0, 3, 1}, Row{10, 3, 3, 2}}) {
    SCOPED_TRACE(row.amount);
    ManaWorld w;
    w.settings->playerAnimations = false;
    Item2* wand = w.AddItem("Wand", {0, 0});
    // The empty stone is found first, so found order alone would fill it first.
    ManaStone* empty = w.AddStone("Empty", {1, 0}, 0);
    ManaStone* fuller = w.AddStone("Fuller", {2, 0}, 2);
    ManaStone* full = w.AddStone("Full", {0, 1}, 3);
    w.flow->FlowPositiveMana(wand, row.amount);
    EXPECT_EQ(empty->currentPower, row.emptyAfter);
    EXPECT_EQ(fuller->currentPower, row.fullerAfter);
    EXPECT_EQ(full->currentPower, 3);
    EXPECT_EQ(ManaWorld::Visuals().size(), row.visuals);
  }
}

// The visual of given mana starts on the item (its first point is the item's own cell) and ends
// on the stone itself.
TEST(ManaNetwork, GivenManaTravelsFromTheItemToTheStone) {
  ManaWorld w;
  Item2* wand = w.AddItem("Wand", {0, 0});
  w.AddStone("Between", {1, 0}, 3);
  w.AddStone("Target", {2, 0}, 0);
  w.flow->FlowPositiveMana(wand, 1);
  std::vector<ManaFlow*> visuals = ManaWorld::Visuals();
  ASSERT_EQ(visuals.size(), 1u);
  EXPECT_EQ(ManaWorld::At(visuals[0]).x, 0);
  EXPECT_EQ(ManaWorld::At(visuals[0]).y, 0);
  EXPECT_EQ(visuals[0]->transform()->parent(), w.items->transform());
  engine::Ref<ManaFlow> visual = visuals[0];
  EXPECT_TRUE(w.StepUntil(
      [&] {
        return visual && Same(ManaWorld::At(visual.Get()), {2, 0, 0});
      },
      1));
}

// A two-cell stone is entered once by each of its cells, so the search meets it twice; it is
// listed once, and the test for mana counts it once.
TEST(ManaNetwork, AStoneReachedTwiceIsListedOnceAndCountedOnce) {
  ManaWorld w;
  Item2* wand = w.AddItem("Wand", {0, 0});
  w.AddStone("Long", {1.5f, 0}, 2, 3, true, {2, 1});
  w.AddStone("Above", {2, 1}, 1);
  const auto raw = game::PathFinding::SearchForItems(
      wand, {0, 0}, 30, &GameFlowManager::AcceptableSpaceForManaFlow,
      [&](const game::PathFinding::Location& l) { return w.flow->AcceptableManaStone(l); },
      {"n", "s", "e", "w"});
  const Names rawNames = NamesOf(raw);
  ASSERT_GT(std::count(rawNames.begin(), rawNames.end(), "Long"), 1);

  EXPECT_EQ(NamesOf(w.flow->FindAllManaStonesFromAllColliders(wand)), (Names{"Long", "Above"}));
  EXPECT_TRUE(w.flow->TestForMana(wand, 3));
  EXPECT_FALSE(w.flow->TestForMana(wand, 4));
  EXPECT_TRUE(w.flow->TestForMana(wand, 0));
}

TEST(ManaNetwork, AnItemWithoutStonesOrCellsHasNoMana) {
  ManaWorld w;
  Item2* alone = w.AddItem("Alone", {4, 2});
  // An item without colliders covers no cell, even with a stone where it stands.
  w.AddStone("Stone", {0, 0}, 3);
  GameObject* ghost = GameObject::Create("Ghost", w.items->transform());
  auto* shapeless = ghost->AddComponent<Item2>();
  shapeless->itemMovement = ghost->AddComponent<game::ItemMovement>();
  EXPECT_TRUE(w.flow->FindAllManaStonesFromAllColliders(shapeless).empty());
  EXPECT_TRUE(w.flow->FindAllManaStonesFromAllColliders(alone).empty());
  EXPECT_FALSE(w.flow->TestForMana(alone, 1));
  w.flow->FlowMana(alone, 2);
  w.flow->FlowPositiveMana(alone, 2);
  EXPECT_TRUE(ManaWorld::Visuals().empty());
  EXPECT_TRUE(w.flow->FindAllManaStonesFromAllColliders(nullptr).empty());
  w.flow->FlowMana(nullptr, 1);
  w.flow->FlowPositiveMana(nullptr, 1);
}

// What lies on the cell between the item and a far stone decides whether mana passes: only a
// placed stone (or a conductive item) lets it through, and the first placed item found decides.
TEST(ManaNetwork, OnlyAPlacedConductorBetweenLetsManaThrough) {
  struct Row {
    const char* what;
    Names found;
  };
  const Row rows[] = {
      {"stone", {"Between", "Far"}},  {"weapon", {}},  {"weapon outside the grid", {}},
      {"stone outside the grid", {}}, {"nothing", {}}, {"weapon over a stone", {"Between"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ManaWorld w;
    Item2* wand = w.AddItem("Wand", {0, 0});
    const std::string what = row.what;
    if (what == "stone") w.AddStone("Between", {1, 0}, 1);
    if (what == "weapon") w.AddItem("Between", {1, 0});
    if (what == "weapon outside the grid") w.AddItem("Between", {1, 0}, {ItemType::Weapon}, false);
    if (what == "stone outside the grid") w.AddStone("Between", {1, 0}, 1, 3, false);
    if (what == "weapon over a stone") {
      w.AddItem("Cover", {1, 0});
      w.AddStone("Between", {1, 0}, 1);
    }
    w.AddStone("Far", {2, 0}, 1);
    EXPECT_EQ(NamesOf(w.flow->FindAllManaStonesFromAllColliders(wand)), row.found);
  }
}

// A conductive item passes mana like a stone.
TEST(ManaNetwork, AConductiveItemLetsManaThrough) {
  ManaWorld w;
  Item2* wand = w.AddItem("Wand", {0, 0});
  Item2* wire = w.AddItem("Wire", {1, 0});
  auto mark = std::make_shared<Item2::ItemStatusEffect>();
  mark->type = Item2::ItemStatusEffect::Type::conductive;
  wire->activeItemStatusEffects.push_back(mark);
  w.AddStone("Far", {2, 0}, 1);
  EXPECT_EQ(NamesOf(w.flow->FindAllManaStonesFromAllColliders(wand)), (Names{"Far"}));
}

// The path of a found stone runs from a cell of the item to the last cell before the stone.
TEST(ManaNetwork, AFoundStoneCarriesThePathToIt) {
  ManaWorld w;
  Item2* wand = w.AddItem("Wand", {0, 0});
  w.AddStone("A", {1, 0}, 1);
  w.AddStone("B", {2, 0}, 1);
  const auto found = w.flow->FindAllManaStonesFromAllColliders(wand);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].pathList, (std::vector<Vec2>{{0, 0}}));
  EXPECT_EQ(found[1].pathList, (std::vector<Vec2>{{0, 0}, {1, 0}}));
}

// Connected items: every placed item reached through stones, each once; a plain item is found
// but not passed through.
TEST(ManaNetwork, ConnectedItemsAreThoseReachedThroughStones) {
  ManaWorld w;
  Item2* wand = w.AddItem("Wand", {0, 0});
  w.AddStone("Stone", {1, 0}, 1);
  w.AddItem("Beyond", {2, 0});
  w.AddItem("Behind", {3, 0});
  w.AddItem("Above", {1, 1});
  w.AddItem("Loose", {0, 1}, {ItemType::Weapon}, false);
  EXPECT_EQ(NamesOf(w.flow->FindAllItemsOfTypeConnected(wand)),
            (Names{"Stone", "Above", "Beyond"}));
}

// The visual walks its points from the last to the first at 10 units per second, keeping its
// depth on the way to the first point and landing on each at depth 0; it is destroyed 0.5 s
// after the last.
TEST(ManaFlowVisual, WalksItsPathBackwardsAndGoesHalfASecondAfterArriving) {
  ManaWorld w;
  GameObject* g = GameObject::Create("Visual");
  g->transform()->SetPosition({3, 0, -1});
  auto* visual = g->AddComponent<ManaFlow>();
  engine::Ref<ManaFlow> ref = visual;
  visual->StartRoutine(visual->FlowManaAnimation({{0, 0}, {1, 1}, {2, 0}}));

  std::vector<Vec3> trail{ManaWorld::At(visual)};
  bool arrived = false;
  int framesAfterArrival = 0;
  for (int frame = 0; frame < 200 && ref; ++frame) {
    w.engine.Step(1);
    if (!ref) break;
    trail.push_back(ManaWorld::At(ref.Get()));
    if (arrived) ++framesAfterArrival;
    if (Same(trail.back(), {0, 0, 0})) arrived = true;
  }
  EXPECT_TRUE(ref.IsNull());
  ASSERT_TRUE(arrived);
  // 0.5 s at 0.02 s a frame.
  EXPECT_NEAR(framesAfterArrival, 25, 2);

  auto firstAt = [&](Vec2 p) {
    for (size_t i = 0; i < trail.size(); ++i)
      if (trail[i].x == p.x && trail[i].y == p.y) return i;
    return trail.size();
  };
  const size_t first = firstAt({2, 0}), second = firstAt({1, 1});
  ASSERT_LT(first, second);
  ASSERT_LT(second, trail.size());
  for (size_t i = 0; i < trail.size(); ++i) {
    EXPECT_FLOAT_EQ(trail[i].z, i <= first ? -1 : 0) << "frame " << i;
    if (i > 0) {
      EXPECT_LE(std::hypot(trail[i].x - trail[i - 1].x, trail[i].y - trail[i - 1].y),
                10 * 0.02f + 1e-4f)
          << "frame " << i;
    }
  }
}

}  // namespace
}  // namespace mana_test
