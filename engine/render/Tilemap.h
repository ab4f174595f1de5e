// The named tiles painted on the cells of a grid, looked up by cell.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Grid.h"

namespace engine {

class FieldVisitor;

/// One layer of tiles on the Grid of its object or of a parent. A tile is known by its name (the
/// name of the tile asset the designer painted); a cell holds at most one tile. Content lists the
/// tiles; when a cell is listed twice the later entry is the one painted. Lookups go through a
/// cell index built on first use after a load and kept up to date by SetTile.
class Tilemap : public Component {
 public:
  struct Tile {
    int32_t x = 0;
    int32_t y = 0;
    std::string name;
    void Describe(FieldVisitor& v);
  };

  /// The tile on the cell, or null when the cell is empty. Valid until the next SetTile.
  const Tile* GetTile(GridCell cell) const;
  bool HasTile(GridCell cell) const { return GetTile(cell) != nullptr; }
  /// Paints the cell with the named tile; an empty name clears the cell.
  void SetTile(GridCell cell, const std::string& name);
  /// The painted tiles, one per cell, in the order they were first painted.
  const std::vector<Tile>& tiles() const;
  /// The Grid on this object or the nearest parent; null when there is none.
  Grid* layoutGrid() const;

  void Describe(FieldVisitor& v) override;

 private:
  static uint64_t Key(GridCell cell);
  // Drops the earlier of two entries for one cell and indexes the rest.
  void Reindex() const;

  mutable std::vector<Tile> tiles_;
  mutable std::unordered_map<uint64_t, size_t> index_;
  mutable bool indexed_ = false;
};

}  // namespace engine
