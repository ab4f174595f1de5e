// A table service for tests: holds only the tables a test hands it.
#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "app/ITable.h"
#include "app/Tables.h"

namespace testing_support {

/// Bound as game::ITable in a test's service core. GetDataTable<T> finds a table given with Add;
/// every other table is missing. Tables() and Global() are empty.
class FakeTables final : public game::ITable {
 public:
  template <class T>
  FakeTables& Add(T table) {
    tables_[std::type_index(typeid(T))] = std::make_shared<const T>(std::move(table));
    return *this;
  }
  const game::cfg::Tables& Tables() const override { return empty_; }
  const game::cfg::Game::DTGlobal& Global() const override { return empty_.DTGlobal(); }

 protected:
  const void* FindTable(std::type_index type) const override {
    const auto found = tables_.find(type);
    return found == tables_.end() ? nullptr : found->second.get();
  }

 private:
  std::map<std::type_index, std::shared_ptr<const void>> tables_;
  game::cfg::Tables empty_;
};

}  // namespace testing_support
