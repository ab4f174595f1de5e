// Alpha, interactivity and raycast blocking for a whole subtree of UI.
#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Applies to its object and everything below it. Effective values combine down the hierarchy:
/// alphas multiply, interactable and blocksRaycasts are true only while every group on the way
/// says so. A group with ignoreParentGroups starts afresh from its own values. Disabled groups
/// (or groups on inactive objects) count for nothing.
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  /// `parent` combined with the groups on `object` itself.
  static State Combine(State parent, const GameObject* object);
  /// The combined state of every group from the root down to `object`, `object`'s own included.
  static State EffectiveFor(const GameObject* object);
  static float EffectiveAlpha(const GameObject* object) { return EffectiveFor(object).alpha; }
  static bool IsInteractable(const GameObject* object) { return EffectiveFor(object).interactable; }
  static bool BlocksRaycasts(const GameObject* object) {
    return EffectiveFor(object).blocksRaycasts;
  }

  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
