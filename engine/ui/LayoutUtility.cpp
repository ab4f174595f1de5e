/*
 * Answers size queries for a rect by scanning the live, enabled layout elements on its object. One
 * template does the selection, and each public query passes it the getter for its axis.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Elements with priority 0 answering 30 and 50 give 50; if one with priority 1 answers 20, the
// result is 20. Component order does not affect the result.
template <class Getter>
float Property(const RectTransform* rect, Getter get) {
  if (!rect) return 0;
  float best = 0;
  int bestPriority = -1000000;
  bool any = false;
  for (auto& c : rect->gameObject()->RawComponents()) {
    if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
    auto* e = dynamic_cast<const ILayoutElement*>(c.get());
    if (!e) continue;
    int priority = e->layoutPriority();
    if (any && priority < bestPriority) continue;
    float value = get(*e);
    // Skipped before its priority is recorded, so a high-priority element answering -1 does not
    // block lower ones.
    if (value < 0) continue;
    if (!any || priority > bestPriority) {
      best = value;
      bestPriority = priority;
      any = true;
    } else {
      best = std::max(best, value);
    }
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                   : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float pref = axis == 0
                   ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                   : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
  // A preferred size of 50 with a minimum of 80 returns 80.
  return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                   : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

}  // namespace engine
