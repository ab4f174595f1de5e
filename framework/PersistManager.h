// The framework's key/value persistence service.
#pragma once

#include "framework/IPersist.h"
#include "framework/IPersistInternal.h"

namespace game {

/// Stores one object per identifier in the data folder ("ExtraEntity" for the framework
/// settings record). Created and owned by the service core through PersistProvider, for the
/// life of the process; its defaults live as long.
class PersistManager final : public IPersist, public IPersistInternal {
 public:
  /// Persistence needs nothing to start: files are opened per call.
  engine::Task<engine::StepResult> Start() override;
  /// Nothing is held open between calls, so there is nothing to close.
  void Quit() override;
};

}  // namespace game
