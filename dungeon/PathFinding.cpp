#include "dungeon/PathFinding.h"

#include <algorithm>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "items/Item2.h"

namespace game {

std::vector<engine::Vec2> PathFinding::placesTried;

namespace {

const std::vector<std::string> kDefaultDirections{"e", "w", "n", "s"};

bool Tried(const std::vector<engine::Vec2>& tried, engine::Vec2 p) {
  return std::find(tried.begin(), tried.end(), p) != tried.end();
}

// The centres of the cells an item covers, from the box colliders of its object and children,
// collider by collider and column by column.
// TODO(backpack work): ask the item handle (ItemMovement::FindAllColliders), which computes the
// same list, once this folder may include it.
std::vector<engine::Vec2> CellsOf(const engine::GameObject* item) {
  std::vector<engine::Vec2> cells;
  if (!item) return cells;
  for (engine::BoxCollider2D* box : item->GetComponentsInChildren<engine::BoxCollider2D>()) {
    const engine::Vec2 size = box->size();
    const engine::Vec2 offset = box->offset();
    for (int j = 0; j < size.x; ++j)
      for (int k = 0; k < size.y; ++k) {
        const engine::Vec3 local{offset.x + j - size.x / 2 + 0.5f, offset.y + k - size.y / 2 + 0.5f,
                                 0};
        const engine::Vec3 world = box->transform()->TransformPoint(local);
        cells.push_back({world.x, world.y});
      }
  }
  return cells;
}

// The item object that owns whatever the passage test named (the test may name a child).
const engine::GameObject* ItemObjectOf(engine::Transform* t) {
  if (!t) return nullptr;
  Item2* item = t->gameObject()->GetComponentInParent<Item2>(true);
  return item ? item->gameObject() : nullptr;
}

}  // namespace

std::vector<engine::GameObject*> PathFinding::GetObjectsAtVector(float x, float y) {
  std::vector<engine::GameObject*> objects;
  for (const engine::RaycastHit2D& hit :
       engine::Physics2D::RaycastAll(engine::Vec2{x, y}, engine::Vec2{0, 0}, 0))
    if (hit.collider) objects.push_back(hit.collider->gameObject());
  return objects;
}

engine::Vec2 PathFinding::SearchDirection(const std::string& direction, engine::Vec2 p) {
  if (direction == "e") return {p.x + 1, p.y};
  if (direction == "w") return {p.x - 1, p.y};
  if (direction == "n") return {p.x, p.y + 1};
  if (direction == "s") return {p.x, p.y - 1};
  if (direction == "ne") return {p.x + 1, p.y + 1};
  if (direction == "nw") return {p.x - 1, p.y + 1};
  if (direction == "se") return {p.x + 1, p.y - 1};
  if (direction == "sw") return {p.x - 1, p.y - 1};
  return p;
}

std::vector<PathFinding::TransformAndPath> PathFinding::SearchForItems(
    Item2* startingItem, engine::Vec2 startingVector, int distance, const ItemTest& AcceptableSpace,
    const ItemTest& WinningSpace, const std::vector<std::string>& directions) {
  const std::vector<std::string>& dirs = directions.empty() ? kDefaultDirections : directions;
  std::vector<TransformAndPath> results;
  placesTried = {startingVector};
  std::deque<Location> queue{{startingVector, {}, 0}};
  // Seeds carry their own cell in their path and are not entered as tried.
  for (engine::Vec2 cell : CellsOf(startingItem ? startingItem->gameObject() : nullptr))
    if (!Tried(placesTried, cell)) queue.push_back({cell, {cell}, 0});

  int expansions = 0;
  while (!queue.empty()) {
    if (expansions == maxSearchDepth) {
      engine::Log::Warn("Too many loops! Pathfinding stopped!");
      break;
    }
    ++expansions;
    const Location from = queue.front();
    queue.pop_front();
    for (const std::string& direction : dirs) {
      const engine::Vec2 next = SearchDirection(direction, from.position);
      if (Tried(placesTried, next)) continue;
      placesTried.push_back(next);
      std::vector<engine::Vec2> path = from.path;
      path.push_back(from.position);
      const Location candidate{next, path, 0};

      if (WinningSpace)
        if (engine::Transform* goal = WinningSpace(candidate)) results.push_back({goal, path});

      engine::Transform* passable = AcceptableSpace ? AcceptableSpace(candidate) : nullptr;
      if (!passable || static_cast<int>(from.path.size()) >= distance) continue;
      queue.push_back(candidate);
      // A multi-cell item is crossed in one step: the search carries on from all its cells.
      for (engine::Vec2 cell : CellsOf(ItemObjectOf(passable)))
        if (!Tried(placesTried, cell)) {
          std::vector<engine::Vec2> through = path;
          through.push_back(cell);
          queue.push_back({cell, through, 0});
        }
    }
  }
  return results;
}

}  // namespace game
