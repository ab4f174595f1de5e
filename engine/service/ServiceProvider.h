// The base of the small objects through which services join the service core.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "engine/service/ServiceError.h"

namespace engine {

class ServiceCore;

/// A step's outcome: none, or the error the service reports.
using StepResult = std::optional<ServiceError>;

/// One provider per service (or pair of services). It names the service, places it in the start
/// order and runs its steps for the core: init (all together), register (bind the services),
/// start (one provider after the other) and quit (at the core's disposal). Providers hold no
/// state of their own; the core owns them from registration until it is destroyed.
class ServiceProvider {
 public:
  /// The order of a provider that does not say otherwise.
  static constexpr int kDefaultOrder = 100;

  virtual ~ServiceProvider() = default;

  /// The name the core reports the service by, e.g. "Corvex.UIManager".
  virtual std::string ServiceName() const = 0;
  /// Lower numbers start first; equal numbers keep their registration order.
  virtual int Order() const { return kDefaultOrder; }
  /// Awaited together with every other provider's init step before anything is bound; an error
  /// stops the core's run. The default completes at once without an error.
  virtual Task<StepResult> Init(ServiceCore& core);
  /// Binds the provider's services; runs after every init step, before any start step.
  virtual void Register(ServiceCore& core) = 0;
  /// Starts the services; awaited before the next provider's start. An error is reported
  /// through the core's start-error callback and the next provider still starts.
  virtual Task<StepResult> Start(ServiceCore& core) = 0;
  /// Stops the services; called at the core's disposal for providers whose start has run.
  virtual void Quit() {}
};

}  // namespace engine
