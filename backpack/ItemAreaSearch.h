// The areas around an item: what lies in them, found through the grid cells under the item and
// the physics queries.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "items/Item2Types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GridSquare;
class Item2;

/// One search of the areas around one item: spatial queries against the physics scene (colliders
/// tagged "Item" and "GridSquare"). Made on the stack for a search and dropped after it; nothing
/// is cached between searches. Item2 forwards its area methods here, so callers keep asking the
/// item.
class ItemAreaSearch {
 public:
  using Area = Item2Types::Area;
  using AreaDistance = Item2Types::AreaDistance;
  using ItemType = Item2Types::ItemType;

  explicit ItemAreaSearch(Item2& item);

  /// Appends to `items` and `grids` what lies in `areas` around the item, in reading order.
  /// `validTypes` (all types when null) filters the nearest item of a line at `closest`;
  /// `connectingItems` collects the duct-taped items whose neighbours joined the areas.
  void FindItemsAndGrids(std::vector<engine::Ref<Item2>>& items,
                         std::vector<engine::Ref<GridSquare>>& grids,
                         const std::vector<Area>& areas, AreaDistance areaDistance,
                         std::vector<engine::Ref<Item2>>* connectingItems = nullptr,
                         const std::vector<ItemType>* validTypes = nullptr);
  /// The grid-cell objects under the item: collider by collider, column by column, bottom row
  /// first in the item's frame, each once. Snaps the item's angle to a whole degree.
  std::vector<engine::GameObject*> FindGridSpaces();

  /// The fixed-direction area a rotation-relative one means for an item turned as `transform`;
  /// other areas come back unchanged.
  static Area TranslateArea(Area area, const engine::Transform& transform);
  /// Every item in play (placed in the grid, or a carving) in reading order. Reads each item's
  /// `itemMovement` handle, which the item's start-up sets.
  static std::vector<engine::Ref<Item2>> GetAllItemsInGrid();
  /// Reading order: top first by y + size.y / 2, then left first by x + size.x / 2; stable.
  static std::vector<engine::Ref<Item2>> SortItemsByPosition(std::vector<engine::Ref<Item2>> items);
  /// Left to right by x + size.x / 2; stable.
  static std::vector<engine::Ref<Item2>> SortByDistance(std::vector<engine::Ref<Item2>> items);
  /// Top to bottom by y + size.y / 2; stable.
  static std::vector<engine::Ref<Item2>> SortByDistanceY(std::vector<engine::Ref<Item2>> items);

  /// One-cell probe: appends the items (other than the searching one) and the cells under a
  /// half-cell box centred on `position`, each once, in the order the physics returns them.
  void TestAtVector(std::vector<engine::Ref<Item2>>& items,
                    std::vector<engine::Ref<GridSquare>>& grids, engine::Vec2 position) const;
  /// The same probe, skipping no item.
  static void TestAtVectorPublic(std::vector<engine::Ref<Item2>>& items,
                                 std::vector<engine::Ref<GridSquare>>& grids,
                                 engine::Vec2 position);
  /// Line search 100 cells long from `startPosition`: every cell on it, and of its items (never
  /// the searching one) all of them nearest first, the nearest passing `itemTypes` (all types
  /// when null; a duct-taped item always passes) at `closest`, none at `adjacent`.
  void TestInLine(std::vector<engine::Ref<Item2>>& items,
                  std::vector<engine::Ref<GridSquare>>& grids, engine::Vec2 startPosition,
                  engine::Vec2 direction, AreaDistance areaDistance,
                  const std::vector<ItemType>* itemTypes = nullptr) const;

 private:
  Item2& item_;
};

}  // namespace game
