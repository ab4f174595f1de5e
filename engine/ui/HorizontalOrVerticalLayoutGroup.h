// Shared rules of the groups that line their children up in one row or one column.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children follow one another along the main axis with `spacing` between them. Where the group
/// controls a child's size on an axis, the child gets its minimum size, grown towards its
/// preferred size as space allows, plus a share of any surplus by flexible size; otherwise the
/// child keeps its size and is only placed. Force-expand counts every child as flexible (at
/// least 1). On the other axis each child fills the inner size within its min..preferred (or
/// flexible) range and is aligned by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

  void Describe(FieldVisitor& v) override;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);
  void AppendSettings(std::vector<float>& out) const override;

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

}  // namespace engine
