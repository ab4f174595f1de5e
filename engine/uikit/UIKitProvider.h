// Joins the UI kit to the service core.
#pragma once

#include <string>

#include "engine/service/ServiceProvider.h"

namespace engine {

/// Binds one UIKit under its own type as "Engine.UIKit", at the default order. The kit has
/// nothing to start or stop: its canvas is made on the first open.
class UIKitProvider final : public ServiceProvider {
 public:
  /// `rootDir` is the kit's root folder of window templates.
  explicit UIKitProvider(std::string rootDir = "Prefabs/UI");

  std::string ServiceName() const override;
  void Register(ServiceCore& core) override;
  Task<StepResult> Start(ServiceCore& core) override;

 private:
  std::string rootDir_;
};

}  // namespace engine
