// The entity store's side that the service core starts and stops.
#pragma once

#include "engine/core/Task.h"
#include "engine/service/ServiceProvider.h"

namespace game {

/// Start and quit of the entity store, called by PersistProvider after and before persistence.
class IEntityInternal {
 public:
  virtual ~IEntityInternal() = default;
  virtual engine::Task<engine::StepResult> Start() = 0;
  virtual void Quit() = 0;
};

}  // namespace game
