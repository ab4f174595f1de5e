// The cell layout of a tile map: which whole cell a world point falls in.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class FieldVisitor;

/// One cell of a Grid: its whole-number column and row.
struct GridCell {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const GridCell&) const = default;
};

/// Lays cells of `cellSize` over its object's local x-y plane, cell (0, 0) with its lower-left
/// corner at the object's origin. Tile maps sit on it or below it and read their cells through it.
class Grid : public Component {
 public:
  /// Size of one cell in the grid's local units; both parts must be above 0.
  Vec2 cellSize{1, 1};

  /// The cell holding the world point: its grid-local x and y divided by the cell size, rounded
  /// down (z is ignored). A cell size that is not above 0 is treated as 1 and logged.
  GridCell WorldToCell(Vec3 world) const;

  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
