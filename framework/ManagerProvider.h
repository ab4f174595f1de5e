// The shape shared by the framework's service providers: one manager under two interfaces.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Task.h"
#include "engine/service/ServiceCore.h"
#include "engine/service/ServiceProvider.h"

namespace game {

/// Binds one shared Manager under its public interface and its internal one (an alias, so both
/// lookups give the same instance), starts it through the internal interface and quits it
/// through the main core. Each provider of the family derives from this and names its service.
template <class Public, class Internal, class Manager>
class ManagerProvider : public engine::ServiceProvider {
 public:
  void Register(engine::ServiceCore& core) override {
    core.Bind<Public, Internal>(std::make_unique<Manager>());
  }

  /// The manager's own start result, unchanged. A manager that is not bound (its binding was
  /// refused) can't start; the core reports that as a failed start.
  engine::Task<engine::StepResult> Start(engine::ServiceCore& core) override {
    Internal* service = core.Get<Internal>();
    if (!service) throw std::logic_error(ServiceName() + " is not bound, so it can't start");
    return service->Start();
  }

  void Quit() override {
    engine::ServiceCore* core = engine::ServiceCore::Main();
    if (Internal* service = core ? core->Get<Internal>() : nullptr) service->Quit();
  }
};

}  // namespace game
