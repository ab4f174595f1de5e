// A uniform grid over the plane that maps cells to the ids of the boxes touching them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// The broadphase of the physics world. It stores ids, not colliders: the owner keeps each id's
/// cell range and passes it back on removal. A rectangle belongs to every cell its closed extent
/// touches, so a box ending exactly on a cell line is listed on both sides of it. Boxes spanning
/// more than kMaxCellsPerItem cells go to one "large" list that every lookup visits instead.
class SpatialHash {
 public:
  /// An inclusive block of cells; empty when x1 < x0.
  struct CellRange {
    int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool operator==(const CellRange&) const = default;
    bool Empty() const { return x1 < x0 || y1 < y0; }
    int64_t CellCount() const {
      return Empty() ? 0 : (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1);
    }
  };

  static constexpr int64_t kMaxCellsPerItem = 256;

  explicit SpatialHash(float cellSize = 1.0f);

  float cellSize() const { return cellSize_; }
  /// Forgets every entry and starts over with a new cell size (sizes that are not a positive
  /// finite number are refused and keep the old one).
  bool Reset(float cellSize);

  /// The cells a closed rectangle touches. Coordinates far beyond any play area are clamped.
  CellRange RangeOf(const Rect& bounds) const;
  int32_t CellOf(float coordinate) const;

  void Insert(uint32_t id, const CellRange& range);
  void Remove(uint32_t id, const CellRange& range);

  /// The ids listed in one cell, or null for an empty cell.
  const std::vector<uint32_t>* Cell(int32_t x, int32_t y) const;
  const std::vector<uint32_t>& Large() const { return large_; }

  /// Visits every id of every cell in `range`, then the large list. An id spanning several cells
  /// is visited once per cell; callers that care remove repeats.
  template <class F>
  void ForEachInRange(const CellRange& range, F&& visit) const {
    if (!range.Empty())
      for (int32_t x = range.x0; x <= range.x1; ++x)
        for (int32_t y = range.y0; y <= range.y1; ++y)
          if (const std::vector<uint32_t>* ids = Cell(x, y))
            for (uint32_t id : *ids) visit(id);
    for (uint32_t id : large_) visit(id);
  }

 private:
  struct KeyHash {
    size_t operator()(uint64_t k) const noexcept;
  };
  static uint64_t Key(int32_t x, int32_t y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
  static bool IsLarge(const CellRange& r) { return r.CellCount() > kMaxCellsPerItem; }

  float cellSize_;
  std::unordered_map<uint64_t, std::vector<uint32_t>, KeyHash> cells_;
  std::vector<uint32_t> large_;
};

}  // namespace engine
