/*
 * Reports how much room a grid of equal cells wants, then sizes and places the children. The two
 * input passes turn the child count and the constraint into columns and rows; the two layout
 * passes turn the same numbers into positions. Order matters: the flexible row count is read from
 * the rect's current width, so widths must be set before the vertical input pass runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_REGISTER_COMPONENT(GridLayoutGroup) {}

namespace {
// Rounds up, so 7 children in lines of 3 need 3 lines. The sum is done in 64 bits because b may be
// INT_MAX from CellsThatFit.
int CeilDiv(int a, int b) { return b > 0 ? int((int64_t(a) + b - 1) / b) : a; }
}  // namespace

int GridLayoutGroup::CellsThatFit(int axis) const {
  const RectTransform* rt = rectTransform();
  float size = rt ? (axis == 0 ? rt->size().x : rt->size().y) : 0;
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  float cell = axis == 0 ? cellSize.x : cellSize.y;
  float gap = axis == 0 ? spacing.x : spacing.y;
  // A step of zero or less would divide by zero or give a negative count, so the line counts as
  // unlimited; SetLayoutVertical clamps that to the children present.
  if (cell + gap <= 0) return INT_MAX;
  // n cells need n - 1 gaps, hence the one gap added to the space. With size 320, no padding,
  // cells of 100 and gaps of 10, 330 / 110 gives 3. The 0.001 keeps rounding from losing a cell
  // that fits exactly.
  return std::max(1, int(std::floor((size - pad + gap + 0.001f) / (cell + gap))));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = int(children().size());
  int minColumns = 1, preferredColumns = 1;
  int k = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = k;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, k);
  } else {
    // The minimum stays at one column while the preference is near square: 10 children prefer 4
    // columns.
    preferredColumns = int(std::ceil(std::sqrt(float(count))));
  }
  auto width = [&](int columns) {
    return padding.horizontal() + (cellSize.x + spacing.x) * float(columns) - spacing.x;
  };
  SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = int(children().size());
  int k = std::max(1, constraintCount);
  int rows;
  if (constraint == Constraint::FixedColumnCount)
    rows = CeilDiv(count, k);
  else if (constraint == Constraint::FixedRowCount)
    rows = k;
  else
    rows = CeilDiv(count, CellsThatFit(0));
  float height = padding.vertical() + (cellSize.y + spacing.y) * float(rows) - spacing.y;
  SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // Sizes first; positions need both axes and are set with the vertical pass.
  for (RectTransform* child : children()) {
    // With both anchors on the upper-left point, the size delta is the child's size itself and not
    // an offset from the parent's.
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta(cellSize);
  }
}

void GridLayoutGroup::SetLayoutVertical() {
  const auto& kids = children();
  int count = int(kids.size());
  if (count == 0) return;
  int k = std::max(1, constraintCount);
  int cellsX, cellsY;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = k;
    cellsY = CeilDiv(count, cellsX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = k;
    cellsX = CeilDiv(count, cellsY);
  } else {
    cellsX = CellsThatFit(0);
    cellsY = CellsThatFit(1);
  }
  // Relies on the numbering of Corner: the low bit means right, the next one means lower.
  int cornerX = int(startCorner) % 2;
  int cornerY = int(startCorner) / 2;
  int perLine, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perLine = cellsX;
    // The block is measured by the cells in use, so a short grid is aligned by its real extent.
    // With 5 children and 3 per line it is 3 by 2, even if more rows would fit.
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perLine));
  } else {
    perLine = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perLine));
  }
  Vec2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
  Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (startAxis == Axis::Horizontal) {
      x = i % perLine;
      y = i / perLine;
    } else {
      x = i / perLine;
      y = i % perLine;
    }
    // Mirrors the index inside the block. In that 3 by 2 block, child 3 has x 0 and y 1; starting
    // from the upper right, its x becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(kids[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(x),
                      cellSize.x);
    SetChildAlongAxis(kids[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(y),
                      cellSize.y);
  }
}

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
  // Lists the same settings as Describe, flattened to floats; a new setting that shapes the grid
  // belongs in both.
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, float(startCorner),
                         float(startAxis), float(constraint), float(constraintCount)});
}

void GridLayoutGroup::Describe(FieldVisitor& v) {
  LayoutGroup::Describe(v);
  Field(v, "cellSize", cellSize);
  Field(v, "spacing", spacing);
  Field(v, "startCorner", startCorner);
  Field(v, "startAxis", startAxis);
  Field(v, "constraint", constraint);
  Field(v, "constraintCount", constraintCount);
}

}  // namespace engine
