// The vibration service's side that the service core starts and stops.
#pragma once

#include "engine/core/Task.h"
#include "engine/service/ServiceProvider.h"

namespace game {

/// Start and quit of the vibration service, called by VibrationProvider.
class IVibrationInternal {
 public:
  virtual ~IVibrationInternal() = default;
  virtual engine::Task<engine::StepResult> Start() = 0;
  virtual void Quit() = 0;
};

}  // namespace game
