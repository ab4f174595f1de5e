// Joins the asset kit to the service core, first of all services.
#pragma once

#include "engine/service/ServiceProvider.h"

namespace game {

/// Registers AssetKit under IAssetKit (with IAssetKitInternal as its alias) and starts it before
/// every other service (order 60), so that the UI kit and the services can load at their start.
/// The kit has nothing to stop. Stateless; owned by the service core.
class AssetKitProvider final : public engine::ServiceProvider {
 public:
  static constexpr int kOrder = 60;

  std::string ServiceName() const override;
  int Order() const override { return kOrder; }
  void Register(engine::ServiceCore& core) override;
  engine::Task<engine::StepResult> Start(engine::ServiceCore& core) override;
};

}  // namespace game
