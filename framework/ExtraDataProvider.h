// Joins the framework settings record service to the service core.
#pragma once

#include "framework/ExtraDataManager.h"
#include "framework/ManagerProvider.h"

namespace game {

/// Registers ExtraDataManager as "Corvex.ExtraDataManager" under IExtraData and
/// IExtraDataInternal.
class ExtraDataProvider final
    : public ManagerProvider<IExtraData, IExtraDataInternal, ExtraDataManager> {
 public:
  std::string ServiceName() const override;
};

}  // namespace game
