#include "engine/render/Grid.h"

#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(Grid) {}

namespace {

// A cell whose rounded-down coordinate would not fit an int is clamped: no such map exists, and
// converting an out-of-range float is undefined.
int32_t CellIndex(float local, float size, const char* axis) {
  if (!(size > 0)) {
    Log::Warn(std::string("Grid: cell size ") + axis + " must be above 0; 1 is used");
    size = 1;
  }
  const double cell = std::floor(static_cast<double>(local) / size);
  if (std::isnan(cell)) return 0;
  constexpr double kLow = -2147483648.0, kHigh = 2147483647.0;
  return static_cast<int32_t>(cell < kLow ? kLow : cell > kHigh ? kHigh : cell);
}

}  // namespace

GridCell Grid::WorldToCell(Vec3 world) const {
  const Vec3 local = transform()->InverseTransformPoint(world);
  return {CellIndex(local.x, cellSize.x, "x"), CellIndex(local.y, cellSize.y, "y")};
}

void Grid::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "cellSize", cellSize);
}

}  // namespace engine
