// The run-variant unlock check of the menu scene, as the return prompts reach it.
#pragma once

#include "engine/core/Task.h"

namespace game {

/// Implemented by the menu scene's unlock check component; the app service's return prompts find
/// it among the scene's components. A menu scene without one shows no unlock window.
class IHardModeCheck {
 public:
  virtual ~IHardModeCheck() = default;
  /// Shows an unlock window when a run variant was newly unlocked; true when it showed one.
  virtual engine::Task<bool> CheckShowTip() = 0;
};

}  // namespace game
