// Lays its children out in a grid of equal cells.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

struct EnumInfo;

/// Every child gets cellSize. Cells fill rows (startAxis Horizontal) or columns (Vertical) from
/// startCorner, as many per line as fit the rect, or exactly constraintCount columns or rows when
/// constrained. The block of cells is aligned inside the padded rect by childAlignment. The
/// preferred width is that of the constraint's columns, or of a square-ish grid when flexible;
/// the preferred height is that of the rows the children need at the current width.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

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

const EnumInfo& EnumInfoOf(GridLayoutGroup::Corner*);
const EnumInfo& EnumInfoOf(GridLayoutGroup::Axis*);
const EnumInfo& EnumInfoOf(GridLayoutGroup::Constraint*);

}  // namespace engine
