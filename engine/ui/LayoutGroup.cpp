/*
 * Supplies what concrete layout groups share: choosing the children, storing the computed totals
 * per axis, and turning an offset and size into a child's anchored position. The horizontal input
 * step caches the child list, so it has to run before code that reads children(). A separate check
 * compares settings and children with the previous call to notice changes made without a setter.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  Transform* t = transform();
  for (size_t i = 0; i < t->childCount(); ++i) {
    GameObject* g = t->GetChild(i)->gameObject();
    if (g->IsDestroyed() || !g->activeInHierarchy()) continue;
    auto* rt = g->GetComponent<RectTransform>();
    if (!rt) continue;
    auto* e = g->GetComponent<LayoutElement>();
    // A disabled LayoutElement does not exclude its rect, even with the ignore flag set.
    if (e && e->enabled() && e->ignoreLayout()) continue;
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::CalculateLayoutInputHorizontal() { children_ = LayoutChildren(); }

// Stores the new snapshot on every call, so a change is reported once. The first call reports a
// change because the stored settings start out empty.
bool LayoutGroup::LayoutSettingsChanged() {
  std::vector<float> settings{padding.left, padding.right, padding.top, padding.bottom,
                              float(childAlignment)};
  AppendSettings(settings);
  std::vector<RectTransform*> kids = LayoutChildren();
  std::vector<const RectTransform*> now(kids.begin(), kids.end());
  bool changed = settings != lastSettings_ || now != lastChildren_;
  lastSettings_ = std::move(settings);
  lastChildren_ = std::move(now);
  return changed;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

// The enum value is read as a 3 by 3 grid, row by row: value 5 is column 2 and row 1, giving 1
// horizontally and 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Width 200, content 100, left and right padding 10 and centre alignment leave a surplus of 80, so
// the start is 10 + 40 = 50. If the content does not fit, the surplus is negative and non-zero
// alignment moves the start back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  const RectTransform* rt = rectTransform();
  float available = rt ? (axis == 0 ? rt->size().x : rt->size().y) : 0;
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  // With both anchors on one point, sizeDelta is the child's actual size, which the lines below
  // rely on.
  child->SetAnchors({0, 1}, {0, 1});
  Vec2 sd = child->sizeDelta();
  if (size >= 0) {
    (axis == 0 ? sd.x : sd.y) = size;
    child->SetSizeDelta(sd);
  } else {
    size = axis == 0 ? sd.x : sd.y;
  }
  Vec2 ap = child->anchoredPosition();
  Vec2 pivot = child->pivot();
  // anchoredPosition locates the pivot, so the pivot's share of the size is added. Y points up,
  // hence the negative sign: pos 20, size 40 and pivot 0.5 give -40.
  if (axis == 0)
    ap.x = pos + size * pivot.x;
  else
    ap.y = -pos - size * (1 - pivot.y);
  child->SetAnchoredPosition(ap);
}

void LayoutGroup::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void LayoutGroup::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void LayoutGroup::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "padding", padding);
  Field(v, "childAlignment", childAlignment);
}

}  // namespace engine
