// Grid path searches over cell positions, capped at 2000 expansions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Item2;

/// Static searches over whole-number cell positions, used by the map travel, the level-up and
/// the mana and item networks of combat. Searches share one tried-cells list, so only one may
/// run at a time and a search must not be started from inside a predicate of another. Main
/// thread only.
class PathFinding {
 public:
  /// A searched cell and the cells from the start up to the one before it.
  struct Location {
    engine::Vec2 position;
    std::vector<engine::Vec2> path;
    int rankValue = 0;
  };

  /// A goal found by an item search and the path to it.
  struct TransformAndPath {
    engine::Transform* t = nullptr;
    std::vector<engine::Vec2> pathList;
  };

  /// Says, for a location, whether the search may pass (the item object there) or has found a
  /// goal (the goal object); null for no.
  using ItemTest = std::function<engine::Transform*(const Location&)>;
  /// Says whether a location may be entered; `isDest` is true only when it is the end cell
  /// being tested as the goal.
  using PassageTest = std::function<bool(const Location&, bool isDest)>;
  /// The cost of entering a location, -1 for impassable; `isDest` as for PassageTest.
  using CostTest = std::function<int(const Location&, bool isDest)>;

  static constexpr int maxSearchDepth = 2000;

  /// The objects of every 2D collider that contains the point, in the order the physics query
  /// reports them.
  static std::vector<engine::GameObject*> GetObjectsAtVector(float x, float y);

  /// Breadth-first path with the fewest steps from start to end. `pathList` gets the start and
  /// every cell before the end (not the end itself; empty when start equals end, which is true
  /// without asking the test). Ties go by the direction order. After 2000 expansions it logs
  /// "Too many loops! Pathfinding stopped!" and fails with an empty path.
  static bool FindPath(engine::Vec2 startingVector, engine::Vec2 endingVector,
                       const PassageTest& AcceptableSpace, std::vector<engine::Vec2>& pathList,
                       const std::vector<std::string>& directions = {});

  /// As FindPath, but the queue is kept in order of the summed step costs (a diagonal step costs
  /// 6 more). A cell keeps the rank it was first found with, and the end is taken as soon as it
  /// is seen, whatever that step costs.
  static bool FindPathRanked(engine::Vec2 startingVector, engine::Vec2 endingVector,
                             const CostTest& AcceptableSpace, std::vector<engine::Vec2>& pathList,
                             const std::vector<std::string>& directions = {});

  /// Flood fill from the start (rounded to whole cells, halves to even): the start first, never
  /// tested, then every accepted cell in breadth-first order with its path. A cell is expanded
  /// only up to `distance` steps out, so accepted cells lie up to `distance` + 1 steps away; a
  /// cell refused once is not tested again. At the cap it logs and keeps what it gathered.
  static void FindAvailableSpaces(engine::Vec2 startingVector, int distance,
                                  const PassageTest& AcceptableSpace,
                                  std::vector<Location>& availableSpacesList,
                                  const std::vector<std::string>& directions = {});

  /// The single-goal form of SearchForItems: a cell the flow test refuses is skipped without a
  /// goal test; the first goal found is returned with its path in `pathList`. Null (and an empty
  /// path) when the queue runs dry or the cap is reached.
  static engine::Transform* SearchForItem(Item2* startingItem, engine::Vec2 startingVector,
                                          int distance, const ItemTest& AcceptableSpace,
                                          const ItemTest& WinningSpace,
                                          std::vector<engine::Vec2>& pathList,
                                          const std::vector<std::string>& directions = {});

  /// The locations ordered by rank, smallest first; equal ranks keep their order.
  static std::vector<Location> SortByRank(const std::vector<Location>& locations);

  /// Breadth-first search from every cell of `startingItem` in the given directions ("e", "w",
  /// "n", "s", "ne", "nw", "se", "sw"; none means "e", "w", "n", "s"). Every newly entered cell
  /// is asked `WinningSpace`; a goal is reported with the path to it. The search goes on from a
  /// cell only when `AcceptableSpace` names an object there and the path so far is shorter than
  /// `distance`, and then also from every cell of the item owning that object. After 2000
  /// expansions it logs "Too many loops! Pathfinding stopped!" and returns what it found so far.
  /// The same object may be reported more than once.
  static std::vector<TransformAndPath> SearchForItems(
      Item2* startingItem, engine::Vec2 startingVector, int distance,
      const ItemTest& AcceptableSpace, const ItemTest& WinningSpace,
      const std::vector<std::string>& directions = {});

  /// The neighbour of a point in a direction; the point itself for an unknown direction.
  static engine::Vec2 SearchDirection(const std::string& direction, engine::Vec2 point);

 private:
  static std::vector<engine::Vec2> placesTried;
};

}  // namespace game
