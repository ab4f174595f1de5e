// The engine system that moves every animator on once per frame, in the animation phase.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

/// One per Engine. Animators join it when first enabled and are advanced in creation order in the
/// Animate phase (after tweens of the same phase, before late hooks), on scaled time or, for those
/// that ask, unscaled time. Disabled and inactive animators stand still.
class AnimatorSystem final : public System {
 public:
  /// The running engine's animator system, or null when no engine runs.
  static AnimatorSystem* Find();
  void Register(Animator* animator);
  void Animate() override;

 private:
  std::vector<Ref<Animator>> animators_;  // by creation index
};

}  // namespace engine
