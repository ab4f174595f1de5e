// Lays its children out in a grid of equal cells.
#pragma once

#include "engine/core/Enum.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Every child gets cellSize. Cells fill rows (startAxis Horizontal) or columns (Vertical) from
/// startCorner, as many per line as fit the rect, or exactly constraintCount columns or rows when
/// constrained. The block of cells is aligned inside the padded rect by childAlignment. The
/// preferred width is that of the constraint's columns, or of a square-ish grid when flexible;
/// the preferred height is that of the rows the children need at the current width.
class GridLayoutGroup final : public LayoutGroup {
 public:
  PD_NESTED_ENUM(Corner, int, UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3);
  PD_NESTED_ENUM(Axis, int, Horizontal = 0, Vertical = 1);
  PD_NESTED_ENUM(Constraint, int, Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2);

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  void Describe(FieldVisitor& v) override;

 protected:
  void AppendSettings(std::vector<float>& out) const override;

 private:
  /// Cells that fit along one axis of the padded rect (at least 1).
  int CellsThatFit(int axis) const;
};

}  // namespace engine
