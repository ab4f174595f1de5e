// Joins the ad service to the service core, last of the providers.
#pragma once

#include "app/ADManager.h"
#include "framework/ManagerProvider.h"

namespace game {

/// Registers ADManager as "Corvex.ADManager" under IAD and IADInternal.
class ADProvider final : public ManagerProvider<IAD, IADInternal, ADManager> {
 public:
  std::string ServiceName() const override;
};

}  // namespace game
