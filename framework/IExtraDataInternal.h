// The settings record service's side that the service core starts and stops.
#pragma once

#include "engine/core/Task.h"
#include "engine/service/ServiceProvider.h"

namespace game {

/// Start and quit of the settings record service, called by ExtraDataProvider.
class IExtraDataInternal {
 public:
  virtual ~IExtraDataInternal() = default;
  virtual engine::Task<engine::StepResult> Start() = 0;
  virtual void Quit() = 0;
};

}  // namespace game
