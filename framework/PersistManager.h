// The framework's key/value persistence service.
#pragma once

#include "framework/IPersist.h"
#include "framework/IPersistInternal.h"

namespace game {

/// Is to store one object per identifier in the data folder ("ExtraEntity" for the framework
/// settings record); today it offers no operation, so nothing persists. Created and owned by the
/// service core through PersistProvider, for the life of the process.
class PersistManager final : public IPersist, public IPersistInternal {
 public:
  /// Not available yet: logs so and completes with a start error, so the service core reports
  /// persistence as failed to start (the service stays bound).
  engine::Task<engine::StepResult> Start() override;
  /// Nothing is held open between calls, so there is nothing to close.
  void Quit() override;
};

}  // namespace game
