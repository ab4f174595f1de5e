// Joins the network-time service to the service core.
#pragma once

#include "framework/ManagerProvider.h"
#include "framework/NTPManager.h"

namespace game {

/// Registers NTPManager as "Corvex.NTPManager" under INTP and INTPInternal.
class NTPProvider final : public ManagerProvider<INTP, INTPInternal, NTPManager> {
 public:
  std::string ServiceName() const override;
};

}  // namespace game
