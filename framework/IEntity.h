// The entity store: small records kept in the embedded document database.
#pragma once

namespace game {

/// What the program asks of the entity store, reached through the service core. It has no
/// operation yet; EntityManager's start reports the store as not available.
/// TODO(entity store): Get, GetAll, the two Save forms, EntryGame and ExitGame arrive with the
/// store's own work.
class IEntity {
 public:
  virtual ~IEntity() = default;
};

}  // namespace game
