// The ad service's side that the service core starts and stops.
#pragma once

#include "engine/core/Task.h"
#include "engine/service/ServiceProvider.h"

namespace game {

/// Start and quit of the ad service, called by ADProvider.
class IADInternal {
 public:
  virtual ~IADInternal() = default;
  virtual engine::Task<engine::StepResult> Start() = 0;
  virtual void Quit() = 0;
};

}  // namespace game
