/*
 * Resizes its own rect, one axis at a time, to the size LayoutUtility reports, and requests a
 * layout rebuild when it is switched on or off.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_REGISTER_COMPONENT(ContentSizeFitter) {}

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (mode == FitMode::Unconstrained || !rt) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                        : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(
      axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

bool ContentSizeFitter::LayoutSettingsChanged() {
  // The fit modes are plain public fields with no setter to announce a change, so they are
  // compared with the values seen last time. Storing them afterwards means each change is reported
  // once; the next call returns false.
  bool changed = horizontalFit != lastHorizontal_ || verticalFit != lastVertical_;
  lastHorizontal_ = horizontalFit;
  lastVertical_ = verticalFit;
  return changed;
}

void ContentSizeFitter::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(nullptr); }

void ContentSizeFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(nullptr); }

void ContentSizeFitter::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "horizontalFit", horizontalFit);
  Field(v, "verticalFit", verticalFit);
}

}  // namespace engine
