// The entity store over the embedded document database "Orlune.db".
#pragma once

#include "framework/IEntity.h"
#include "framework/IEntityInternal.h"

namespace game {

class IPersist;

/// Is to keep small records, one collection per record class, in the database file of the data
/// folder; today it holds none. Registered with persistence by PersistProvider; owned by the
/// service core for the life of the process.
class EntityManager final : public IEntity, public IEntityInternal {
 public:
  /// Takes the persistence service from the main core. The database is not available yet: it
  /// logs so and completes with a start error (the service stays bound, holding no records).
  engine::Task<engine::StepResult> Start() override;
  void Quit() override;

 private:
  IPersist* m_persist = nullptr;
};

}  // namespace game
