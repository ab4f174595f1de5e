/*
 * Binds the persistence service and the entity store to the service core, starts them side by side
 * and quits them. The provider keeps no pointer to either: Start and Quit look the services up
 * through their internal interfaces, so Register has to come first. Exceptions raised while
 * starting are caught here and leave as a ServiceError result.
 */
#include "framework/PersistProvider.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "engine/service/ServiceCore.h"
#include "framework/EntityManager.h"
#include "framework/PersistManager.h"

namespace game {

namespace {

// Turns a null lookup into an exception, which the handlers in Start then report as a start error
// with kThrown.
template <class T>
T& Need(engine::ServiceCore& core, const char* what) {
  T* service = core.Get<T>();
  if (!service) throw std::logic_error(std::string(what) + " is not bound, so it can't start");
  return *service;
}

}  // namespace

std::string PersistProvider::ServiceName() const { return "Corvex.PersistManager"; }

void PersistProvider::Register(engine::ServiceCore& core) {
  core.Bind<IPersist, IPersistInternal>(std::make_unique<PersistManager>());
  core.Bind<IEntity, IEntityInternal>(std::make_unique<EntityManager>());
}

engine::Task<engine::StepResult> PersistProvider::Start(engine::ServiceCore& core) {
  engine::StepResult persist;
  engine::StepResult entity;
  try {
    // Both are started before either is awaited: neither start waits for the other.
    engine::Task<engine::StepResult> persistStart =
        Need<IPersistInternal>(core, "persistence").Start();
    engine::Task<engine::StepResult> entityStart =
        Need<IEntityInternal>(core, "the entity store").Start();
    persist = co_await std::move(persistStart);
    entity = co_await std::move(entityStart);
  } catch (const std::system_error& e) {
    // This handler has to precede the one for std::exception, its base class, or the error code
    // would be lost.
    co_return engine::ServiceError{e.what(), e.code().value()};
  } catch (const std::exception& e) {
    co_return engine::ServiceError{e.what(), engine::ServiceError::kThrown};
  } catch (...) {
    co_return engine::ServiceError{"an exception that is not a std::exception",
                                   engine::ServiceError::kThrown};
  }
  // Both starts have finished here; when both gave an error, only persistence's is returned.
  co_return persist ? persist : entity;
}

void PersistProvider::Quit() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (!core) return;
  if (IEntityInternal* entity = core->Get<IEntityInternal>()) entity->Quit();
  if (IPersistInternal* persist = core->Get<IPersistInternal>()) persist->Quit();
}

}  // namespace game
