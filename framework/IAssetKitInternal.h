// The asset kit's side that the service core starts.
#pragma once

#include "engine/core/Task.h"
#include "engine/service/ServiceProvider.h"

namespace game {

/// The asset kit's start step, called by its provider. The kit has no quit step.
class IAssetKitInternal {
 public:
  virtual ~IAssetKitInternal() = default;
  virtual engine::Task<engine::StepResult> Start() = 0;
};

}  // namespace game
