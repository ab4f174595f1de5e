// Base of components that size and place their child rects: vertical, horizontal and grid groups.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutSettingsCheck.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

/// A layout group drives its children: the active child rects without an ignoring LayoutElement,
/// in sibling order. It pins each child's anchors to its own top-left corner and sets their
/// positions (and sizes where the group controls them). As a layout element it reports the
/// minimum, preferred and flexible sizes its children need, padding included.
class LayoutGroup : public Component,
                    public ILayoutElement,
                    public ILayoutController,
                    public ILayoutSettingsCheck {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  RectTransform* rectTransform() const;
  /// The children the group lays out, as of now.
  std::vector<RectTransform*> LayoutChildren() const;

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }
  bool LayoutSettingsChanged() override;

  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// The settings of the concrete group, flattened, so that a change can be noticed.
  virtual void AppendSettings(std::vector<float>& out) const = 0;

  const std::vector<RectTransform*>& children() const { return children_; }
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float totalMinSize(int axis) const { return totalMin_[axis]; }
  float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  /// Where content of this size (padding excluded) starts along the axis, from the left or top
  /// edge, given the alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  /// 0, 0.5 or 1 along the axis (for the vertical axis 0 is the top).
  float GetAlignmentOnAxis(int axis) const;
  /// Places a child `pos` from this rect's left (axis 0) or top (axis 1) edge, with `size` along
  /// the axis, or keeping its current size when size < 0.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);

 private:
  std::vector<RectTransform*> children_;  // valid during one layout pass
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
  std::vector<float> lastSettings_;
  std::vector<const RectTransform*> lastChildren_;
};

}  // namespace engine
