// Sizes a rect to what its own layout elements need.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutSettingsCheck.h"

namespace engine {

/// Per axis: leave the size alone, or set it to the minimum or preferred size that the layout
/// elements on the same object report (a layout group's content, a label's text). The size is
/// set with the current anchors, so the pivot stays put and the rect grows away from it.
class ContentSizeFitter final : public Component,
                                public ILayoutController,
                                public ILayoutSettingsCheck {
 public:
  PD_NESTED_ENUM(FitMode, int, Unconstrained = 0, MinSize = 1, PreferredSize = 2);

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  bool drivesSelf() const override { return true; }
  bool LayoutSettingsChanged() override;

  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);
  FitMode lastHorizontal_ = FitMode::Unconstrained;
  FitMode lastVertical_ = FitMode::Unconstrained;
};

}  // namespace engine
