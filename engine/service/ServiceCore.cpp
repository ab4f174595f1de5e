/*
 * Takes the registered providers through their life: all Init steps together, then every Register,
 * then Start one by one, and on disposal Quit in reverse. RunSteps does the start-up as a
 * coroutine over the shared State, and checks Gone after its awaits because Dispose or the
 * destructor may have run meanwhile. An error from Init ends the run before anything is bound; an
 * error from Start is reported and the next provider follows.
 */
#include "engine/service/ServiceCore.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

ServiceCore* gMain = nullptr;

// A core left over from an earlier Engine is nobody's main core in the next one.
PD_RESET_WITH_ENGINE(MainServiceCore) { gMain = nullptr; }

// A step that throws, synchronously or from its task, counts as a step that failed.
template <class Call>
Task<StepResult> Guarded(Call call) {
  // The call is made inside the try, so a step that throws before returning its task is caught
  // too.
  try {
    co_return co_await call();
  } catch (const std::exception& e) {
    co_return ServiceError{e.what(), ServiceError::kThrown};
  } catch (...) {
    co_return ServiceError{"an exception that is not a std::exception", ServiceError::kThrown};
  }
}

}  // namespace

struct ServiceCore::State {
  ServiceCore* owner = nullptr;  // null once the core is destroyed
  std::vector<std::unique_ptr<ServiceProvider>> providers;
  // Dispose walks this backwards; a provider whose Start was never reached is not in it and gets
  // no Quit.
  std::vector<ServiceProvider*> started;  // in start order
  StartErrorCallback onStartError;
  std::function<void()> onCompleted;
  bool ran = false;
  bool completed = false;
  bool disposed = false;

  bool Gone() const { return !owner || disposed; }

  void ReportError(const std::string& name, const ServiceError& error) {
    if (!onStartError) {
      Log::Error("ServiceCore: " + name + " failed to start: " + error.message + " (code " +
                 std::to_string(error.code) + ")");
      return;
    }
    // A throwing callback is contained here, so it cannot break off the start sequence.
    try {
      onStartError(name, error);
    } catch (const std::exception& e) {
      Log::Error("ServiceCore: the start-error callback failed for " + name + ": " + e.what());
    } catch (...) {
      Log::Error("ServiceCore: the start-error callback failed for " + name);
    }
  }
};

ServiceCore::ServiceCore() : state_(std::make_shared<State>()) {
  state_->owner = this;
  // The newest core becomes the main one.
  gMain = this;
}

ServiceCore::~ServiceCore() {
  Dispose();
  state_->owner = nullptr;
  // A newer core may have taken the place; it must keep it.
  if (gMain == this) gMain = nullptr;
}

ServiceCore* ServiceCore::Main() { return gMain; }

void ServiceCore::RegisterProvider(std::unique_ptr<ServiceProvider> provider) {
  if (!provider) {
    Log::Error("ServiceCore: a null provider was registered and is ignored");
    return;
  }
  if (state_->ran || state_->disposed) {
    Log::Error("ServiceCore: " + provider->ServiceName() +
               " was registered after the core began running; it is not started");
    return;
  }
  state_->providers.push_back(std::move(provider));
}

void ServiceCore::SetStartErrorCallback(StartErrorCallback callback) {
  state_->onStartError = std::move(callback);
}

void ServiceCore::SetCompletedCallback(std::function<void()> callback) {
  state_->onCompleted = std::move(callback);
}

Task<void> ServiceCore::Run() { return RunSteps(state_); }

// Holds the state, not the core: the core may be destroyed while a step is awaited, and the
// sequence then stops at its next step.
Task<void> ServiceCore::RunSteps(std::shared_ptr<State> s) {
  if (s->ran || s->disposed) {
    Log::Error("ServiceCore: Run was called again (or after disposal); nothing is started");
    co_return;
  }
  // Never cleared, so a run that failed cannot be repeated on the same core.
  s->ran = true;

  struct Slot {
    ServiceProvider* provider;
    int order;
  };
  std::vector<Slot> order;
  for (auto& p : s->providers) order.push_back({p.get(), p->Order()});
  // Stable, so equal orders keep registration order: A 10, B 0, C 10 runs as B, A, C.
  std::stable_sort(order.begin(), order.end(),
                   [](const Slot& a, const Slot& b) { return a.order < b.order; });

  std::vector<Task<StepResult>> inits;
  for (const Slot& slot : order) {
    ServiceProvider* p = slot.provider;
    ServiceCore* core = s->owner;
    inits.push_back(Guarded([p, core] { return p->Init(*core); }));
  }
  // Results line up with the sorted slots by index; a result that holds a value is an error, an
  // empty one is success.
  std::vector<StepResult> initResults = co_await WhenAll(std::move(inits));
  if (s->Gone()) co_return;
  bool initFailed = false;
  for (size_t i = 0; i < order.size(); ++i) {
    if (!initResults[i]) continue;
    initFailed = true;
    s->ReportError(order[i].provider->ServiceName(), *initResults[i]);
  }
  // Checked after the loop, so every failed Init is reported, not just the first.
  if (initFailed) {
    Log::Error("ServiceCore: an init step failed; no service is bound or started");
    co_return;
  }

  // All providers register before any starts, so a Start can use services of a provider later in
  // the order. One that throws here is logged and still started.
  for (const Slot& slot : order) {
    try {
      slot.provider->Register(*s->owner);
    } catch (const std::exception& e) {
      Log::Error("ServiceCore: registering " + slot.provider->ServiceName() +
                 " failed: " + e.what());
    } catch (...) {
      Log::Error("ServiceCore: registering " + slot.provider->ServiceName() + " failed");
    }
  }

  for (const Slot& slot : order) {
    if (s->Gone()) co_return;
    ServiceProvider* p = slot.provider;
    ServiceCore* core = s->owner;
    // Listed before the await, so disposal during a pending Start, or after a failed one, still
    // calls Quit.
    s->started.push_back(p);
    StepResult result = co_await Guarded([p, core] { return p->Start(*core); });
    if (s->Gone()) co_return;
    if (result) s->ReportError(p->ServiceName(), *result);
  }

  // Set before the callback, which therefore sees IsStarted as true. Failed Start steps do not
  // prevent completion.
  s->completed = true;
  if (s->onCompleted) s->onCompleted();
}

void ServiceCore::Dispose() {
  if (state_->disposed) return;
  // Set before the Quit steps, so a Dispose called from one of them returns at once and a
  // suspended RunSteps stops when it resumes.
  state_->disposed = true;
  // Quit steps still find their services: they are released only afterwards.
  for (auto it = state_->started.rbegin(); it != state_->started.rend(); ++it) {
    try {
      (*it)->Quit();
    } catch (const std::exception& e) {
      Log::Error("ServiceCore: quitting " + (*it)->ServiceName() + " failed: " + e.what());
    } catch (...) {
      Log::Error("ServiceCore: quitting " + (*it)->ServiceName() + " failed");
    }
  }
  container_.ReleaseAll();
}

bool ServiceCore::IsDisposed() const { return state_->disposed; }

// Stays true after disposal; IsDisposed tells the two apart.
bool ServiceCore::IsStarted() const { return state_->completed; }

}  // namespace engine
