/*
 * Loads the tables through the asset kit into one Tables object, then indexes them by type so that
 * FindTable can answer a lookup by class.
 */
#include "app/TableController.h"

#include <stdexcept>

#include "app/TextAsset.h"
#include "engine/service/Injector.h"
#include "framework/IAssetKit.h"

namespace game {

std::string TableController::PathOf(const std::string& fileName) {
  std::string path = BASE_PATH;
  // BASE_PATH must hold "{0}": otherwise find gives npos and replace throws std::out_of_range.
  path.replace(path.find("{0}"), 3, fileName);
  return path + TextAsset::kExtension;
}

void TableController::Inject(engine::Injector& in) { in(_assetKit, "_assetKit"); }

engine::Task<void> TableController::Start() {
  IAssetKit* kit = _assetKit;
  m_tables = cfg::Tables([kit](const std::string& fileName) {
    if (!kit) throw std::runtime_error(fileName + ": no asset kit to load the table with");
    return kit->Load<TextAsset>(PathOf(fileName))->bytes();
  });
  // Rebuilt after m_tables is assigned, because the map holds only pointers, taken from
  // m_tables.All().
  _tableDic.clear();
  for (const auto& [type, table] : m_tables.All()) _tableDic[type] = table;
  co_return;
}

const void* TableController::FindTable(std::type_index type) const {
  const auto found = _tableDic.find(type);
  return found == _tableDic.end() ? nullptr : found->second;
}

}  // namespace game
