/*
 * Stores layout size overrides and an ignore flag, and requests a layout pass when a setter
 * changes a value or the component is enabled, disabled or loaded.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_REGISTER_COMPONENT(LayoutElement) {}

void LayoutElement::Mark() {
  LayoutRebuilder::MarkLayoutForRebuild(gameObject()->GetComponent<RectTransform>());
}

// Shared by the size setters. Repeating the stored value returns early, so code may set the same
// size every frame without causing a pass.
void LayoutElement::Set(float& field, float v) {
  if (field == v) return;
  field = v;
  Mark();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
  if (ignore == ignoreLayout_) return;
  ignoreLayout_ = ignore;
  Mark();
}

void LayoutElement::SetLayoutPriority(int p) {
  if (p == layoutPriority_) return;
  layoutPriority_ = p;
  Mark();
}

void LayoutElement::OnEnable() { Mark(); }

void LayoutElement::OnDisable() { Mark(); }

void LayoutElement::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "ignoreLayout", ignoreLayout_);
  Field(v, "minWidth", minWidth_);
  Field(v, "preferredWidth", preferredWidth_);
  Field(v, "flexibleWidth", flexibleWidth_);
  Field(v, "minHeight", minHeight_);
  Field(v, "preferredHeight", preferredHeight_);
  Field(v, "flexibleHeight", flexibleHeight_);
  Field(v, "layoutPriority", layoutPriority_);
  // Reading fills the fields without going through Set, so the pass is requested here. Null is
  // enough because the rebuilder does not use the argument.
  if (v.IsReading()) LayoutRebuilder::MarkLayoutForRebuild(nullptr);
}

}  // namespace engine
