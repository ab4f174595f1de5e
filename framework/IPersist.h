// The persistence service: one object per identifier, saved to a file of the data folder.
#pragma once

namespace game {

/// What the program asks of persistence, reached through the service core. It has no operation
/// yet; PersistManager's start reports persistence as not available.
/// TODO(persistence): the property pairs, Save, Load, Exists, Delete, Clear and DeleteAll,
/// GetFiles and GetDirectories, IOSupported and IsFilePath, with the saved and loaded
/// notifications, arrive with the persistence manager's own work.
class IPersist {
 public:
  virtual ~IPersist() = default;
};

}  // namespace game
