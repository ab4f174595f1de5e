/*
 * Keeps the painted tiles in a list, with a hash index from cell to list position beside it.
 * Loading and clearing a cell only mark the index stale, and lookups, painting and writing rebuild
 * it before they rely on it. The rebuild compacts the list too, so even const calls may change
 * both.
 */
#include "engine/render/Tilemap.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(Tilemap) {}

void Tilemap::Tile::Describe(FieldVisitor& v) {
  Field(v, "x", x);
  Field(v, "y", y);
  Field(v, "name", name);
}

// Each half goes through uint32_t so that a negative y can't spread its sign bits over x: (1, -1)
// gives 0x00000001FFFFFFFF.
uint64_t Tilemap::Key(GridCell cell) {
  return (uint64_t{static_cast<uint32_t>(cell.x)} << 32) | static_cast<uint32_t>(cell.y);
}

void Tilemap::Reindex() const {
  index_.clear();
  std::vector<Tile> kept;
  for (Tile& t : tiles_) {
    if (t.name.empty()) continue;
    // A repeat takes over the slot of the cell's first entry: A, B, then A again leaves the later
    // A in slot 0 and B in slot 1.
    auto [at, added] = index_.try_emplace(Key({t.x, t.y}), kept.size());
    if (added)
      kept.push_back(std::move(t));
    else
      kept[at->second] = std::move(t);
  }
  tiles_ = std::move(kept);
  indexed_ = true;
}

const Tilemap::Tile* Tilemap::GetTile(GridCell cell) const {
  if (!indexed_) Reindex();
  auto at = index_.find(Key(cell));
  return at == index_.end() ? nullptr : &tiles_[at->second];
}

void Tilemap::SetTile(GridCell cell, const std::string& name) {
  if (!indexed_) Reindex();
  auto at = index_.find(Key(cell));
  if (!name.empty()) {
    if (at != index_.end()) {
      tiles_[at->second].name = name;
    } else {
      index_.emplace(Key(cell), tiles_.size());
      tiles_.push_back({cell.x, cell.y, name});
    }
    return;
  }
  if (at == index_.end()) return;
  tiles_.erase(tiles_.begin() + static_cast<std::ptrdiff_t>(at->second));
  indexed_ = false;  // later entries moved down
}

const std::vector<Tilemap::Tile>& Tilemap::tiles() const {
  if (!indexed_) Reindex();
  return tiles_;
}

Grid* Tilemap::layoutGrid() const { return gameObject()->GetComponentInParent<Grid>(); }

void Tilemap::Describe(FieldVisitor& v) {
  Component::Describe(v);
  if (!v.IsReading() && !indexed_) Reindex();  // write each cell once
  Field(v, "tiles", tiles_);
  if (v.IsReading()) indexed_ = false;
}

}  // namespace engine
