// The framework's network-time service, a small time-server client.
#pragma once

#include "framework/INTP.h"
#include "framework/INTPInternal.h"

namespace game {

/// Asks public time servers for the time when a caller syncs, then keeps a ticking clock.
/// Nothing syncs at start: the service starts idle. Registered by NTPProvider and owned by the
/// service core for the life of the process.
class NTPManager final : public INTP, public INTPInternal {
 public:
  /// Completes at once with no error: starting does not sync.
  engine::Task<engine::StepResult> Start() override;
  /// Closes the socket of an exchange under way and ends the tick.
  void Quit() override;
};

}  // namespace game
