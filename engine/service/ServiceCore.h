// The service core: registers service providers, starts them in order and holds the services.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceContainer.h"
#include "engine/service/ServiceError.h"
#include "engine/service/ServiceProvider.h"

namespace engine {

/// One per run of the app: the boot sequence creates it, owns it and disposes of it when it
/// dies. The newest core is the main instance (Main()) through which the whole program finds its
/// services, injects service fields and reaches the event bus.
///
/// Run() starts the registered providers: they are sorted by order number (stable, so equal
/// numbers keep their registration order); every init step is awaited together; then every
/// register step runs in that order, so every service is bound before any starts; then each
/// start step is awaited in turn. A start that fails (an error, or an exception) goes to the
/// start-error callback once and the next provider still starts; after the last one the
/// completion callback runs. Dispose() calls the quit steps of the providers whose start has
/// run, in reverse start order, then releases the services, newest first.
///
/// Main thread only.
class ServiceCore {
 public:
  using StartErrorCallback =
      std::function<void(const std::string& serviceName, const ServiceError& error)>;

  ServiceCore();
  /// Disposes of the core if that has not happened yet.
  ~ServiceCore();
  ServiceCore(const ServiceCore&) = delete;
  ServiceCore& operator=(const ServiceCore&) = delete;

  /// The core the program reaches its services through; null before the first core and after
  /// the main one is destroyed, and cleared when an Engine is created or destroyed (a core
  /// belongs to the Engine it was made in).
  static ServiceCore* Main();

  /// Refused (logged) once Run() has begun.
  void RegisterProvider(std::unique_ptr<ServiceProvider> provider);
  /// Without a callback a failed start is logged as an error.
  void SetStartErrorCallback(StartErrorCallback callback);
  void SetCompletedCallback(std::function<void()> callback);

  /// Starts the providers as described above; completes when the start sequence is over (or
  /// when an init step failed, which stops the run before anything is bound). Only the first
  /// call runs; a later one is logged and completes at once. Disposing of the core meanwhile
  /// stops the sequence at its next step.
  Task<void> Run();
  void Dispose();
  bool IsDisposed() const;
  /// True once the start sequence has finished and the completion callback has run.
  bool IsStarted() const;

  // The container of services; see ServiceContainer for the contracts.
  ServiceContainer& Container() { return container_; }
  template <class... Keys, class Impl>
  Impl* Bind(std::unique_ptr<Impl> instance) {
    return container_.Bind<Keys...>(std::move(instance));
  }
  template <class... KeysThenImpl>
  bool BindLazy() {
    return container_.BindLazy<KeysThenImpl...>();
  }
  template <class T>
  T* Get() {
    return container_.Get<T>();
  }
  template <class T>
  void BindNamed(const std::string& name, T* instance) {
    container_.BindNamed(name, instance);
  }
  template <class T>
  T* GetNamed(const std::string& name) const {
    return container_.GetNamed<T>(name);
  }
  template <class T>
  void Inject(T& target) {
    container_.Inject(target);
  }

  EventBus& Events() { return events_; }

 private:
  struct State;
  static Task<void> RunSteps(std::shared_ptr<State> state);

  // Declared first so it outlives the services: their destructors may still unsubscribe.
  EventBus events_;
  ServiceContainer container_;
  std::shared_ptr<State> state_;
};

}  // namespace engine
