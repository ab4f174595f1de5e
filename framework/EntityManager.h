// The entity store over the embedded document database "Orlune.db".
#pragma once

#include "framework/IEntity.h"
#include "framework/IEntityInternal.h"

namespace game {

class IPersist;

/// Keeps small records, one collection per record class, in the database file of the data
/// folder. Registered with persistence by PersistProvider; owned by the service core for the
/// life of the process.
class EntityManager final : public IEntity, public IEntityInternal {
 public:
  /// Takes the persistence service from the main core; reports no error.
  engine::Task<engine::StepResult> Start() override;
  void Quit() override;

 private:
  IPersist* m_persist = nullptr;
};

}  // namespace game
