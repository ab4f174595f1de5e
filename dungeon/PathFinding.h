// Grid path searches over cell positions, capped at 2000 expansions.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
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
  /// The cells from a search's start up to the cell before a location, in walking order; reads
  /// as a list of cells. The breadth-first and cost-ranked searches hand their tests a path that
  /// knows only its length and last cell, and fill in the rest the first time it is read further
  /// (iterated, indexed or taken as a vector), so that a test reading no more than `back()` costs
  /// no copy of the way there. Such a path is valid during the test it is given to; a copy of it
  /// is complete and stands alone.
  class Path {
   public:
    using value_type = engine::Vec2;
    using const_iterator = std::vector<engine::Vec2>::const_iterator;
    using iterator = const_iterator;

    Path() = default;
    Path(std::vector<engine::Vec2> cells) : cells_(std::move(cells)) {}
    Path(std::initializer_list<engine::Vec2> cells) : cells_(cells) {}
    Path(const Path& other) : cells_(other.cells()) {}
    Path(Path&& other) noexcept;
    Path& operator=(const Path& other);
    Path& operator=(Path&& other) noexcept;

    bool empty() const { return size() == 0; }
    size_t size() const { return source_ ? size_ : cells_.size(); }
    /// The cell the location is entered from; the path must not be empty.
    engine::Vec2 back() const { return source_ ? back_ : cells_.back(); }
    engine::Vec2 operator[](size_t i) const { return cells()[i]; }
    const_iterator begin() const { return cells().begin(); }
    const_iterator end() const { return cells().end(); }
    void push_back(engine::Vec2 cell);
    /// Every cell, filled in now when the search has not done so yet.
    const std::vector<engine::Vec2>& cells() const;
    operator const std::vector<engine::Vec2>&() const { return cells(); }
    friend bool operator==(const Path& a, const Path& b) { return a.cells() == b.cells(); }

   private:
    friend class PathFinding;
    // Writes the `size` cells of the search's chain of cells ending at `node` into `out`.
    using Filler = void (*)(const void* source, int node, size_t size,
                            std::vector<engine::Vec2>& out);
    // Makes this the path through `node` of a running search, not yet filled in.
    void Bind(const void* source, int node, size_t size, engine::Vec2 back, Filler fill);
    void Detach();

    mutable std::vector<engine::Vec2> cells_;
    const void* source_ = nullptr;  // the running search's cells while bound, else null
    Filler fill_ = nullptr;
    int node_ = -1;
    size_t size_ = 0;
    engine::Vec2 back_{0, 0};
    mutable bool filled_ = false;
  };

  /// A searched cell and the cells from the start up to the one before it.
  struct Location {
    engine::Vec2 position;
    Path path;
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
