/*
 * Turns float rectangles into inclusive blocks of integer cells and files ids under one packed key
 * per cell. Insert and Remove choose between the grid and the large list from the range alone, so
 * Remove has to get the same range that Insert got. Reset empties both stores, and ranges worked
 * out for the old cell size no longer fit.
 */
#include "engine/physics/SpatialHash.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Far beyond any play area, and small enough that a range's cell count can't overflow.
constexpr double kCellLimit = 1 << 28;

// Moves the last id into the gap instead of shifting the rest, so the order within a list isn't
// kept. An id that isn't listed is ignored.
void EraseOne(std::vector<uint32_t>& ids, uint32_t id) {
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) return;
  *it = ids.back();
  ids.pop_back();
}

}  // namespace

size_t SpatialHash::KeyHash::operator()(uint64_t k) const noexcept {
  // A 64-bit mix, so that neighbouring cells don't pile into neighbouring buckets.
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdULL;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ULL;
  k ^= k >> 33;
  return static_cast<size_t>(k);
}

SpatialHash::SpatialHash(float cellSize) : cellSize_(1.0f) { Reset(cellSize); }

bool SpatialHash::Reset(float cellSize) {
  cells_.clear();
  large_.clear();
  // Written as a negated test so that NaN is refused too. The entries are already gone by now,
  // even when the size is refused.
  if (!(cellSize > 0) || !std::isfinite(cellSize)) return false;
  cellSize_ = cellSize;
  return true;
}

int32_t SpatialHash::CellOf(float coordinate) const {
  // Floor, not truncation: with cell size 1, -0.5 belongs to cell -1, not to cell 0.
  double c = std::floor(static_cast<double>(coordinate) / cellSize_);
  return static_cast<int32_t>(std::clamp(c, -kCellLimit, kCellLimit));
}

SpatialHash::CellRange SpatialHash::RangeOf(const Rect& b) const {
  return {CellOf(b.x), CellOf(b.y), CellOf(b.x + b.width), CellOf(b.y + b.height)};
}

void SpatialHash::Insert(uint32_t id, const CellRange& r) {
  if (IsLarge(r)) {
    large_.push_back(id);
    return;
  }
  for (int32_t x = r.x0; x <= r.x1; ++x)
    for (int32_t y = r.y0; y <= r.y1; ++y) cells_[Key(x, y)].push_back(id);
}

void SpatialHash::Remove(uint32_t id, const CellRange& r) {
  if (IsLarge(r)) {
    EraseOne(large_, id);
    return;
  }
  for (int32_t x = r.x0; x <= r.x1; ++x)
    for (int32_t y = r.y0; y <= r.y1; ++y) {
      auto it = cells_.find(Key(x, y));
      if (it == cells_.end()) continue;
      EraseOne(it->second, id);
      // Dropping emptied cells keeps the map small and lets Cell answer null for them.
      if (it->second.empty()) cells_.erase(it);
    }
}

const std::vector<uint32_t>* SpatialHash::Cell(int32_t x, int32_t y) const {
  auto it = cells_.find(Key(x, y));
  return it == cells_.end() ? nullptr : &it->second;
}

}  // namespace engine
