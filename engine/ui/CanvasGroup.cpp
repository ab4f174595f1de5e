/*
 * Folds the active groups on one object into a running state, and EffectiveFor repeats that along
 * the whole ancestor chain.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(CanvasGroup) {}

CanvasGroup::State CanvasGroup::Combine(State parent, const GameObject* object) {
  State s = parent;
  for (auto& c : object->RawComponents()) {
    auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (!g || g->IsDestroyed() || !g->isActiveAndEnabled()) continue;
    // Also wipes what earlier groups on the same object contributed. With a parent alpha of 0.5, a
    // group at 0.5 gives 0.25, or 0.5 if it ignores its parents.
    if (g->ignoreParentGroups) s = State{};
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

CanvasGroup::State CanvasGroup::EffectiveFor(const GameObject* object) {
  std::vector<const GameObject*> chain;
  for (const GameObject* g = object; g; g = g->ParentObject()) chain.push_back(g);
  State s;
  // The chain was gathered from the object upwards; reading it backwards lets a reset drop only
  // the groups above.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = Combine(s, *it);
  return s;
}

void CanvasGroup::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "alpha", alpha);
  Field(v, "interactable", interactable);
  Field(v, "blocksRaycasts", blocksRaycasts);
  Field(v, "ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
