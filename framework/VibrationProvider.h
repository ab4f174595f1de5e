// Joins the vibration service to the service core.
#pragma once

#include "framework/ManagerProvider.h"
#include "framework/VibrationManager.h"

namespace game {

/// Registers VibrationManager as "Corvex.VibrationManager" under IVibration and
/// IVibrationInternal.
class VibrationProvider final
    : public ManagerProvider<IVibration, IVibrationInternal, VibrationManager> {
 public:
  std::string ServiceName() const override;
};

}  // namespace game
