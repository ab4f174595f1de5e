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

  static constexpr int maxSearchDepth = 2000;

  /// The objects of every 2D collider that contains the point, in the order the physics query
  /// reports them.
  static std::vector<engine::GameObject*> GetObjectsAtVector(float x, float y);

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
