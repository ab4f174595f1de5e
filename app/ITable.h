// The table service: the configuration tables loaded at start, handed out by type.
#pragma once

#include <typeindex>
#include <typeinfo>

#include "app/DRGlobal.h"

namespace game {

namespace cfg {
class Tables;
}

/// What the game asks of the table service, reached through the service core. The tables are
/// read once, by the service's start step; before it, and for a file that was refused, a table
/// is empty.
class ITable {
 public:
  virtual ~ITable() = default;
  /// The loaded set of every table.
  virtual const cfg::Tables& Tables() const = 0;
  /// The global one-row table.
  virtual const cfg::Game::DTGlobal& Global() const = 0;
  /// The table of class T (cfg::Game::DTShop, ...), or null when the set has no such table.
  template <class T>
  const T* GetDataTable() const {
    return static_cast<const T*>(FindTable(std::type_index(typeid(T))));
  }

 protected:
  virtual const void* FindTable(std::type_index type) const = 0;
};

}  // namespace game
