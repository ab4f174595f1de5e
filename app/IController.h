// The life of a game service: a creation step and an awaited start step, run by the bootstrap.
#pragma once

#include "engine/core/Task.h"

namespace game {

/// Implemented by every game service that the game bootstrap binds. Awake runs once per process,
/// after every game service exists and has its service fields filled, in bind order; Start runs
/// once per process in the same order, each awaited to completion before the next is called.
/// A service's dispose step is its destructor, run when the service core releases it.
class IController {
 public:
  virtual ~IController() = default;
  virtual void Awake() = 0;
  virtual engine::Task<void> Start() = 0;
};

}  // namespace game
