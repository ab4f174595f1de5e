// A provider wrapper that logs when its service starts.
#pragma once

#include <memory>

#include "engine/service/ServiceProvider.h"

namespace game {

/// Passes every step to the wrapped provider, unchanged, and logs "Start service NAME" as the
/// start step begins, so that the log shows the order in which the boot's services start.
/// Owned by the service core like the provider it wraps.
class LoggedProvider final : public engine::ServiceProvider {
 public:
  explicit LoggedProvider(std::unique_ptr<engine::ServiceProvider> inner);

  std::string ServiceName() const override;
  int Order() const override;
  engine::Task<engine::StepResult> Init(engine::ServiceCore& core) override;
  void Register(engine::ServiceCore& core) override;
  engine::Task<engine::StepResult> Start(engine::ServiceCore& core) override;
  void Quit() override;

 private:
  std::unique_ptr<engine::ServiceProvider> m_inner;
};

}  // namespace game
