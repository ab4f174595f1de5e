// The grid searches: breadth-first and cost-ranked paths, the flood fill and the single-goal item
// search, on small boards drawn as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dungeon/PathFinding.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::Vec2;
using game::PathFinding;
using Path = std::vector<Vec2>;

namespace {

// A board drawn top row first: '.' open, '#' wall, '~' a cell that costs 5; row 0 is the last line.
struct Grid {
  std::vector<std::string> rows;
  char At(Vec2 p) const {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (p.x != x || p.y != y || x < 0 || y < 0 || y >= static_cast<int>(rows.size())) return '#';
    const std::string& row = rows[rows.size() - 1 - y];
    return x < static_cast<int>(row.size()) ? row[x] : '#';
  }
  PathFinding::PassageTest Open() const {
    return [this](const PathFinding::Location& l, bool) { return At(l.position) != '#'; };
  }
  PathFinding::CostTest Cost() const {
    return [this](const PathFinding::Location& l, bool) {
      const char c = At(l.position);
      return c == '#' ? -1 : c == '~' ? 5 : 1;
    };
  }
};

struct PathCase {
  const char* name;
  std::vector<std::string> rows;
  Vec2 from, to;
  std::vector<std::string> directions;
  bool found;
  Path path;
};

TEST(PathSearch, BreadthFirstTable) {
  const std::vector<PathCase> cases{
      {"one step east is the start alone", {"..."}, {0, 0}, {1, 0}, {}, true, {{0, 0}}},
      {"east before north on a free grid",
       {"..", ".."},
       {0, 0},
       {1, 1},
       {},
       true,
       {{0, 0}, {1, 0}}},
      {"the direction order decides ties",
       {"..", ".."},
       {0, 0},
       {1, 1},
       {"n", "e"},
       true,
       {{0, 0}, {0, 1}}},
      {"around a wall",
       {"...", ".#.", "..."},
       {0, 1},
       {2, 1},
       {},
       true,
       {{0, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {"walled in", {"###", "#.#", "###", "..."}, {1, 2}, {1, 0}, {}, false, {}},
      {"goal cell refused", {".#"}, {0, 0}, {1, 0}, {}, false, {}},
      {"diagonal step", {"..", ".."}, {0, 0}, {1, 1}, {"ne"}, true, {{0, 0}}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    Grid g{c.rows};
    Path path{{9, 9}};
    EXPECT_EQ(PathFinding::FindPath(c.from, c.to, g.Open(), path, c.directions), c.found);
    EXPECT_EQ(path, c.path);
  }
}

TEST(PathSearch, StartEqualToEndAsksNothing) {
  int calls = 0;
  Path path{{9, 9}};
  EXPECT_TRUE(PathFinding::FindPath(
      {2, 2}, {2, 2}, [&](const PathFinding::Location&, bool) { return ++calls, true; }, path));
  EXPECT_TRUE(PathFinding::FindPathRanked(
      {2, 2}, {2, 2}, [&](const PathFinding::Location&, bool) { return ++calls, 1; }, path));
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(calls, 0);
}

TEST(PathSearch, DestinationTestIsAskedOnlyOfTheEndCell) {
  // A cell that admits only as a destination can be reached but not walked through.
  Grid g{{"..X."}};
  auto test = [&g](const PathFinding::Location& l, bool isDest) {
    const char c = g.At(l.position);
    return c == '.' || (c == 'X' && isDest);
  };
  Path path;
  EXPECT_TRUE(PathFinding::FindPath({0, 0}, {2, 0}, test, path));
  EXPECT_EQ(path, (Path{{0, 0}, {1, 0}}));
  EXPECT_FALSE(PathFinding::FindPath({0, 0}, {3, 0}, test, path));
}

TEST(PathSearch, PredicateSeesTheCellItComesFrom) {
  // Entering (1, 0) is allowed only from the west: the path has to come from (0, 0).
  std::vector<Vec2> fromCells;
  auto test = [&](const PathFinding::Location& l, bool) {
    if (l.position == Vec2{1, 0})
      fromCells.push_back(l.path.empty() ? Vec2{-9, -9} : l.path.back());
    return l.position.x >= 0 && l.position.x <= 1 && l.position.y == 0;
  };
  Path path;
  ASSERT_TRUE(PathFinding::FindPath({0, 0}, {1, 0}, test, path));
  EXPECT_EQ(fromCells, (std::vector<Vec2>{{0, 0}}));
}

TEST(PathSearch, ATestThatReadsTheWholeWayGetsIt) {
  // Both searches hand their tests the way to each cell; read in full (and kept past the search)
  // it runs from the start in single steps to a neighbour of the cell.
  Grid g{{"....", ".#..", "...."}};
  for (bool ranked : {false, true}) {
    SCOPED_TRACE(ranked ? "cost-ranked" : "breadth-first");
    std::vector<std::pair<Vec2, PathFinding::Path>> seen;
    auto record = [&](const PathFinding::Location& l) {
      const Path way = l.path;
      EXPECT_EQ(way.size(), l.path.size());
      if (!way.empty()) {
        EXPECT_EQ(way.back(), l.path.back());
      }
      seen.push_back({l.position, l.path});
      return g.At(l.position) != '#';
    };
    Path path;
    if (ranked)
      PathFinding::FindPathRanked(
          {0, 0}, {3, 2}, [&](const PathFinding::Location& l, bool) { return record(l) ? 1 : -1; },
          path);
    else
      PathFinding::FindPath(
          {0, 0}, {3, 2}, [&](const PathFinding::Location& l, bool) { return record(l); }, path);
    ASSERT_GT(seen.size(), 8u);
    for (const auto& [cell, way] : seen) {
      ASSERT_FALSE(way.empty());
      EXPECT_EQ(way[0], (Vec2{0, 0}));
      for (size_t i = 1; i < way.size(); ++i)
        EXPECT_EQ((way[i] - way[i - 1]).Length(), 1)
            << "a jump in the way to " << cell.x << "," << cell.y;
      EXPECT_EQ((cell - way.back()).Length(), 1);
    }
    EXPECT_EQ(path.size(), 5u);
  }
}

TEST(PathSearch, RankedTable) {
  const std::vector<std::string> eight{"n", "s", "e", "w", "ne", "nw", "se", "sw"};
  const std::vector<PathCase> cases{
      // The end is taken as soon as it is seen, even on a diagonal step that costs 6 more.
      {"diagonal end in one step", {"..", ".."}, {0, 0}, {1, 1}, eight, true, {{0, 0}}},
      // Round the costly cell, which the breadth-first search would cross.
      {"around a costly cell",
       {"..", "~.", ".."},
       {0, 0},
       {0, 2},
       {},
       true,
       {{0, 0}, {1, 0}, {1, 1}, {1, 2}}},
      {"unreachable", {".#."}, {0, 0}, {2, 0}, {}, false, {}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    Grid g{c.rows};
    Path path{{9, 9}};
    EXPECT_EQ(PathFinding::FindPathRanked(c.from, c.to, g.Cost(), path, c.directions), c.found);
    EXPECT_EQ(path, c.path);
  }
}

// The ranked search expands cells in the order that re-sorting its queue stably by rank before
// each expansion gives; checked against that plain rule with step costs from 0 to far apart (so
// ranks spread well beyond the nearby ones) and a negative one, on a bounded plane.
TEST(PathSearch, RankedExpansionOrderFollowsAStableSortOfTheQueue) {
  const std::vector<std::string> eight{"n", "s", "e", "w", "ne", "nw", "se", "sw"};
  auto costOf = [](Vec2 p) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < -6 || x > 6 || y < -6 || y > 6 || (x == 2 && y != 4)) return -1;
    const int k = ((x * 7 + y * 13) % 5 + 5) % 5;
    return k == 0 ? 0 : k == 1 ? 1 : k == 2 ? 90 : k == 3 ? -3 : 300;
  };
  std::vector<Vec2> expanded;
  auto record = [&](const PathFinding::Location& l, bool) {
    const Vec2 from = l.path.back();
    if (expanded.empty() || expanded.back() != from) expanded.push_back(from);
    return costOf(l.position);
  };
  Path path;
  EXPECT_FALSE(PathFinding::FindPathRanked({0, 0}, {40, 40}, record, path, eight));

  // The rule: a list of (cell, rank), stably sorted by rank before each expansion.
  std::vector<std::pair<Vec2, int>> queue{{{0, 0}, 0}};
  std::vector<Vec2> tried, expected;
  while (!queue.empty()) {
    std::stable_sort(queue.begin(), queue.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto [cell, rank] = queue.front();
    queue.erase(queue.begin());
    expected.push_back(cell);
    for (const std::string& d : eight) {
      const Vec2 next = PathFinding::SearchDirection(d, cell);
      int cost = costOf(next);
      if (cost == -1 || std::find(tried.begin(), tried.end(), next) != tried.end()) continue;
      tried.push_back(next);
      if (d.size() == 2) cost += 6;
      queue.push_back({next, rank + cost});
    }
  }
  ASSERT_GT(expected.size(), 100u);
  EXPECT_EQ(expanded, expected);
}

TEST(PathSearch, SortByRankIsStable) {
  const std::vector<PathFinding::Location> in{
      {{0, 0}, {}, 3}, {{1, 0}, {}, 1}, {{2, 0}, {}, 3}, {{3, 0}, {}, 1}};
  std::vector<float> xs;
  for (const auto& l : PathFinding::SortByRank(in)) xs.push_back(l.position.x);
  EXPECT_EQ(xs, (std::vector<float>{1, 3, 0, 2}));
}

TEST(PathSearch, EverySearchStopsAtTheCapOnAnEndlessPlane) {
  engine::Engine e;
  auto open = [](const PathFinding::Location&, bool) { return true; };
  auto cheap = [](const PathFinding::Location&, bool) { return 1; };
  auto countCaps = [](const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines)
      n += l.find("Too many loops! Pathfinding stopped!") != l.npos;
    return n;
  };
  Path path{{9, 9}};
  engine::Log::StartCapture();
  EXPECT_FALSE(PathFinding::FindPath({0, 0}, {0.5f, 0.5f}, open, path));
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(PathFinding::FindPathRanked({0, 0}, {0.5f, 0.5f}, cheap, path));
  std::vector<PathFinding::Location> spaces;
  PathFinding::FindAvailableSpaces({0, 0}, 1000, open, spaces);
  EXPECT_EQ(countCaps(engine::Log::StopCapture()), 3);
  // What was gathered up to the cap is kept: the start, then four new cells per expansion at most.
  EXPECT_GT(spaces.size(), 2000u);
}

TEST(FloodFill, DistanceTable) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Vec2 start;
    int distance;
    std::vector<Vec2> cells;
  };
  const std::vector<Case> cases{
      {"distance 0: the start and its accepted neighbours",
       {".....", ".....", "....."},
       {2, 1},
       0,
       {{2, 1}, {3, 1}, {1, 1}, {2, 2}, {2, 0}}},
      {"distance 1 reaches two steps out",
       {"....."},
       {2, 0},
       1,
       {{2, 0}, {3, 0}, {1, 0}, {4, 0}, {0, 0}}},
      {"the start is rounded, halves to even, and never tested",
       {"#.."},
       {0.5f, 0},
       0,
       {{0, 0}, {1, 0}}},
      {"enclosed start lists only itself", {"###", "#.#", "###"}, {1, 1}, 5, {{1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid g{c.rows};
    std::vector<PathFinding::Location> spaces;
    PathFinding::FindAvailableSpaces(c.start, c.distance, g.Open(), spaces);
    std::vector<Vec2> cells;
    for (const auto& l : spaces) cells.push_back(l.position);
    EXPECT_EQ(cells, c.cells);
  }
}

TEST(FloodFill, EachCellCarriesItsPath) {
  Grid g{{"..."}};
  std::vector<PathFinding::Location> spaces;
  PathFinding::FindAvailableSpaces({0, 0}, 3, g.Open(), spaces);
  ASSERT_EQ(spaces.size(), 3u);
  EXPECT_EQ(spaces[2].path, (Path{{0, 0}, {1, 0}}));
}

TEST(ItemSearch, SingleGoalStopsAtTheFirstGoalAndSkipsRefusedCells) {
  engine::Engine e;
  auto* a = engine::GameObject::Create("A")->transform();
  auto* goal = engine::GameObject::Create("Goal")->transform();
  auto* hidden = engine::GameObject::Create("Hidden")->transform();
  // Flow through x 1..3 on row 0; a goal at (3, 0); a goal behind a refused cell at (0, 1).
  auto flow = [&](const PathFinding::Location& l) -> engine::Transform* {
    return l.position.y == 0 && l.position.x >= 1 && l.position.x <= 3 ? a : nullptr;
  };
  auto win = [&](const PathFinding::Location& l) -> engine::Transform* {
    if (l.position == Vec2{3, 0}) return goal;
    if (l.position == Vec2{0, 1}) return hidden;
    return nullptr;
  };
  Path path;
  EXPECT_EQ(PathFinding::SearchForItem(nullptr, {0, 0}, 30, flow, win, path), goal);
  EXPECT_EQ(path, (Path{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(PathFinding::SearchForItem(nullptr, {0, 0}, 1, flow, win, path), nullptr);
  EXPECT_TRUE(path.empty());
}

}  // namespace
