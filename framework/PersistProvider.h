// Joins persistence and the entity store to the service core as one provider.
#pragma once

#include "engine/service/ServiceProvider.h"

namespace game {

/// Registers PersistManager (IPersist, IPersistInternal) and then EntityManager (IEntity,
/// IEntityInternal), each one shared instance under both of its interfaces. Starts persistence,
/// then the entity store; quits them in the reverse order. Stateless; owned by the service core.
class PersistProvider final : public engine::ServiceProvider {
 public:
  std::string ServiceName() const override;
  void Register(engine::ServiceCore& core) override;
  /// Starts both; an exception from either becomes the start error, with the exception's message
  /// and its error code (std::system_error) or ServiceError::kThrown. An error that a start
  /// returns is passed on too (persistence's first), rather than dropped.
  engine::Task<engine::StepResult> Start(engine::ServiceCore& core) override;
  void Quit() override;
};

}  // namespace game
