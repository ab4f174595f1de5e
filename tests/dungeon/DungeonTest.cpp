// Room-event properties and the grid searches of the floors and the item networks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/DungeonEvent.h"
#include "dungeon/PathFinding.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/Item2.h"

using game::DungeonEvent;
using game::PathFinding;
using Prop = DungeonEvent::EventProperty::Type;
using engine::Vec2;

namespace {

// Checks two separate things: how a room event stores its properties by type, and how PathFinding
// looks up objects at a point and searches outwards over grid cells. Each test makes its own
// engine first, since the objects it creates live in that engine's world. The searches take two
// callbacks that turn a cell into a transform or null, one for cells to flow through and one for
// goals. Board supplies both from maps, and the returned path lists show which way a search went.
TEST(RoomEvent, PropertiesAccumulateByType) {
  engine::Engine e;
  auto* ev = engine::GameObject::Create("Event")->AddComponent<DungeonEvent>();
  // A missing type reads as -1, yet that is not a starting value: three additions of 1 give 3, not
  // 2.
  EXPECT_EQ(ev->GetEventPropertyValue(Prop::boughtItems), -1);
  for (int i = 0; i < 3; ++i) ev->AddEventProperty(Prop::boughtItems, 1);
  ev->AddEventProperty(Prop::cost, 12);
  EXPECT_EQ(ev->GetEventPropertyValue(Prop::boughtItems), 3);
  EXPECT_EQ(ev->GetEventPropertyValue(Prop::cost), 12);
  // Four additions of two types leave two entries, as a repeated type adds to its existing entry.
  EXPECT_EQ(ev->eventProperties.size(), 2u);
  EXPECT_FALSE(ev->IsFinished());
  ev->FinishEvent();
  ev->FinishEvent();
  EXPECT_TRUE(ev->IsFinished());
  // Finishing twice leaves the value at 0 and adds a single entry, which makes three in all.
  EXPECT_EQ(ev->GetEventPropertyValue(Prop::finished), 0);
  EXPECT_EQ(ev->eventProperties.size(), 3u);
}

// The position is the centre of the box, so a one-by-one box at (2, 3) covers just that cell.
engine::GameObject* Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
  auto* g = engine::GameObject::Create(name);
  g->transform()->SetPosition({at.x, at.y, 0});
  g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  return g;
}

TEST(GridSearch, ObjectsAtAPointInHitOrder) {
  engine::Engine e;
  auto* cell = Box("Cell", {2, 3});
  auto* item = Box("Item", {2, 3});
  auto hits = PathFinding::GetObjectsAtVector(2, 3);
  EXPECT_EQ(hits, (std::vector<engine::GameObject*>{cell, item}));
  EXPECT_TRUE(PathFinding::GetObjectsAtVector(5, 5).empty());
}

// A board of named cells: `passable` cells name an object the search may flow through, `goals`
// name objects it looks for.
struct Board {
  std::map<std::pair<int, int>, engine::Transform*> passable, goals;
  // The cast drops any fraction, which loses nothing for the whole-number cells used here. Null
  // means that the cell does not pass the test.
  static engine::Transform* At(const std::map<std::pair<int, int>, engine::Transform*>& m, Vec2 p) {
    auto it = m.find({static_cast<int>(p.x), static_cast<int>(p.y)});
    return it == m.end() ? nullptr : it->second;
  }
  // The callback holds a pointer to this board and reads the map when called, so the board must
  // outlive the search.
  PathFinding::ItemTest Flow() const {
    return [this](const PathFinding::Location& l) { return At(passable, l.position); };
  }
  PathFinding::ItemTest Goal() const {
    return [this](const PathFinding::Location& l) { return At(goals, l.position); };
  }
};

// The collider's size decides which cells the item covers, so an item of even width or height
// needs a centre halfway between two cells.
game::Item2* ItemAt(const std::string& name, Vec2 centre, Vec2 size = {1, 1}) {
  return Box(name, centre, size)->AddComponent<game::Item2>();
}

TEST(GridSearch, FindsAGoalAlongPassableCellsWithThePathToIt) {
  engine::Engine e;
  game::Item2* start = ItemAt("Start", {0, 0});
  Board b;
  b.passable[{1, 0}] = engine::GameObject::Create("A")->transform();
  b.passable[{2, 0}] = engine::GameObject::Create("B")->transform();
  auto* goal = engine::GameObject::Create("Stone")->transform();
  b.goals[{3, 0}] = goal;
  auto found =
      PathFinding::SearchForItems(start, {0, 0}, 30, b.Flow(), b.Goal(), {"n", "s", "e", "w"});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].t, goal);
  // The path runs from the start to the last cell before the goal; the goal's own cell (3, 0) is
  // not part of it.
  EXPECT_EQ(found[0].pathList, (std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(GridSearch, DistanceLimitsHowFarTheSearchFlows) {
  engine::Engine e;
  game::Item2* start = ItemAt("Start", {0, 0});
  Board b;
  for (int x = 1; x <= 5; ++x) b.passable[{x, 0}] = engine::GameObject::Create("P")->transform();
  b.goals[{3, 0}] = engine::GameObject::Create("Goal")->transform();
  // Reaching the goal at x = 3 means flowing through x = 1 and x = 2. A limit of 1 stops short,
  // while 2 reaches the cell beside the goal.
  EXPECT_TRUE(PathFinding::SearchForItems(start, {0, 0}, 1, b.Flow(), b.Goal()).empty());
  EXPECT_EQ(PathFinding::SearchForItems(start, {0, 0}, 2, b.Flow(), b.Goal()).size(), 1u);
}

TEST(GridSearch, AMultiCellItemIsCrossedInOneStep) {
  engine::Engine e;
  game::Item2* start = ItemAt("Start", {0, 0});
  // A two-cell item covering (1, 0) and (1, 1).
  game::Item2* tall = ItemAt("Tall", {1, 0.5f}, {1, 2});
  Board b;
  // Both cells name the same transform, which marks them as one item and not two neighbours.
  b.passable[{1, 0}] = tall->transform();
  b.passable[{1, 1}] = tall->transform();
  auto* goal = engine::GameObject::Create("Goal")->transform();
  // The goal touches the item's upper cell only, so the search must enter at (1, 0) and leave from
  // (1, 1).
  b.goals[{2, 1}] = goal;
  auto found = PathFinding::SearchForItems(start, {0, 0}, 30, b.Flow(), b.Goal());
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0].t, goal);
  // The item's far cell is queued straight from the step onto the item, carrying itself.
  EXPECT_EQ(found[0].pathList, (std::vector<Vec2>{{0, 0}, {1, 1}, {1, 1}}));
}

TEST(GridSearch, SeedsFromEveryCellOfTheStartingItem) {
  engine::Engine e;
  game::Item2* start = ItemAt("Wide", {0.5f, 0}, {2, 1});  // cells (0, 0) and (1, 0)
  Board b;
  auto* goal = engine::GameObject::Create("Goal")->transform();
  // No cell is passable here and the goal touches only (1, 0). It can be found only if that cell
  // is a starting point too, although the call passes (0, 0).
  b.goals[{2, 0}] = goal;
  auto found = PathFinding::SearchForItems(start, {0, 0}, 30, b.Flow(), b.Goal());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].pathList, (std::vector<Vec2>{{1, 0}, {1, 0}}));
}

TEST(GridSearch, StopsAfterTwoThousandExpansions) {
  engine::Engine e;
  auto* open = engine::GameObject::Create("Open")->transform();
  // Every cell is passable without bounds, so the search never runs out of cells by itself.
  auto everywhere = [open](const PathFinding::Location&) { return open; };
  engine::Log::StartCapture();
  // With no goal test nothing can be found. A distance of 1000 spans about two million cells in a
  // four-way grid, so the loop limit is reached long before the distance limit.
  auto found = PathFinding::SearchForItems(nullptr, {0, 0}, 1000, everywhere, nullptr);
  const auto lines = engine::Log::StopCapture();
  EXPECT_TRUE(found.empty());
  // Exactly one line: the stop is reported once, and the search logs nothing else.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Too many loops! Pathfinding stopped!"), std::string::npos);
}

}  // namespace
