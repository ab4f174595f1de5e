// The engine system that advances every root tween once per frame, in the animation phase.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Object;
class TweenCore;

/// One per Engine. Tweens register themselves when created and are advanced in creation order in
/// the Animate phase (after routines, before late hooks) by the scaled frame time, or the unscaled
/// one when they ask for it. Tweens made during that pass start moving the next frame. When the
/// engine shuts down every tween is killed silently.
class TweenSystem final : public System {
 public:
  TweenSystem() = default;
  ~TweenSystem() override;

  /// The running engine's tween system; throws when no engine runs.
  static TweenSystem& Get();

  void Add(std::shared_ptr<TweenCore> tween);
  /// Kills every root tween (sequences included) whose target is `target`; with `complete` they
  /// first jump to their end. Returns how many were killed.
  int Kill(const Object* target, bool complete = false);
  /// Root tweens not yet killed, all of them or those with the given target.
  int ActiveCount(const Object* target = nullptr) const;

  void Animate() override;

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace engine
