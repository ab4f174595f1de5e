// Designer overrides of a rect's layout sizes, or its exclusion from the parent's layout.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

/// Sizes set here (any value >= 0) win over those of other layout elements on the object (it has
/// priority 1); -1 leaves a size to them. With ignoreLayout the parent's layout group leaves the
/// rect alone. Setters ask for a layout pass.
class LayoutElement final : public Component, public ILayoutElement {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore);
  float minWidth() const override { return minWidth_; }
  float preferredWidth() const override { return preferredWidth_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
  void SetLayoutPriority(int p);

  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(float& field, float v);
  void Mark();
  bool ignoreLayout_ = false;
  float minWidth_ = -1, preferredWidth_ = -1, flexibleWidth_ = -1;
  float minHeight_ = -1, preferredHeight_ = -1, flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

}  // namespace engine
