/*
 * Measures and places children in a row or a column with one shared set of rules, chosen by axis
 * and isVertical. CalcAlongAxis adds up the children's sizes and stores the totals through
 * SetLayoutInputForAxis; SetChildrenAlongAxis later reads those totals to share out the real size.
 * The totals for an axis must therefore be current before its children are placed, and both steps
 * take child sizes from GetChildSizes so that they agree.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
  // An uncontrolled child reports its present size as both minimum and preferred, so it neither
  // shrinks nor grows, though force-expand can still give it a wider slot.
  if (!controlSize) {
    min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True for the width of a column and the height of a row, where children lie side by side with
  // the group's edge and the largest one counts instead of the sum.
  bool alongOtherAxis = isVertical != (axis == 1);
  const auto& kids = children();
  for (RectTransform* child : kids) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds a gap after each child, so the last one is taken back. Three children of 50 with
  // spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group keeps just its padding.
  if (!alongOtherAxis && !kids.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
  // depends on.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const RectTransform* self = rectTransform();
  if (!self) return;
  float size = axis == 0 ? self->size().x : self->size().y;
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignmentOnAxis = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical != (axis == 1);
  float innerPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  const auto& kids = children();

  if (alongOtherAxis) {
    float innerSize = size - innerPadding;
    for (RectTransform* child : kids) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      // The inner max keeps the upper bound from dropping below min, as std::clamp requires. With
      // 200 inside, min 50 and preferred 120, the child gets 120, or 200 if it is flexible.
      float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
      float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its own size and is shifted within its slot by the alignment fraction:
        // 60 in a slot of 100 at 0.5 moves by 20.
        float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        SetChildAlongAxis(child, axis, start + (required - own) * alignmentOnAxis);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding.left : padding.top;
  float flexibleMultiplier = 0;
  // Surplus is what remains beyond the preferred total. Without flexible children the whole line
  // is aligned as a block, with padding removed from its length; otherwise each flexible unit gets
  // an equal share, so 100 spare over a flexible total of 2 gives 50 per unit.
  float surplus = size - totalPreferredSize(axis);
  if (surplus > 0) {
    if (totalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, totalPreferredSize(axis) - innerPadding);
    else
      flexibleMultiplier = surplus / totalFlexibleSize(axis);
  }
  // Fraction of the way from minimum to preferred size, the same for each child: totals of 200 and
  // 300 in a size of 250 give 0.5. Equal totals skip the division by zero.
  float minMaxLerp = 0;
  if (totalMinSize(axis) != totalPreferredSize(axis))
    minMaxLerp = std::clamp(
        (size - totalMinSize(axis)) / (totalPreferredSize(axis) - totalMinSize(axis)), 0.0f, 1.0f);
  for (RectTransform* child : kids) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
      SetChildAlongAxis(child, axis, pos + (childSize - own) * alignmentOnAxis);
    }
    // Advances by the slot, not by the child's own size, so an uncontrolled child still takes up
    // its full share.
    pos += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {spacing, float(childForceExpandWidth), float(childForceExpandHeight),
                         float(childControlWidth), float(childControlHeight)});
}

void HorizontalOrVerticalLayoutGroup::Describe(FieldVisitor& v) {
  LayoutGroup::Describe(v);
  Field(v, "spacing", spacing);
  Field(v, "childForceExpandWidth", childForceExpandWidth);
  Field(v, "childForceExpandHeight", childForceExpandHeight);
  Field(v, "childControlWidth", childControlWidth);
  Field(v, "childControlHeight", childControlHeight);
}

}  // namespace engine
