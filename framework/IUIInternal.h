// The window manager's side that the service core starts and stops.
#pragma once

#include "engine/core/Task.h"
#include "engine/service/ServiceProvider.h"

namespace game {

/// Start and quit of the window manager, called by UIProvider.
class IUIInternal {
 public:
  virtual ~IUIInternal() = default;
  virtual engine::Task<engine::StepResult> Start() = 0;
  virtual void Quit() = 0;
};

}  // namespace game
