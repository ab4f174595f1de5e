// The table service: loads every configuration table at start and hands tables out by class.
#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>

#include "app/IController.h"
#include "app/ITable.h"
#include "app/Tables.h"

namespace engine {
class Injector;
}

namespace game {

class IAssetKit;

/// The first game service. Its start step loads "GameData/{0}.bytes" for each table file
/// through the asset kit; a file that is missing or refused is logged and its table left empty,
/// so the game starts without it. Created by the game bootstrap, owned by the service core.
class TableController final : public ITable, public IController {
 public:
  static constexpr const char* BASE_PATH = "GameData/{0}";

  /// The asset path of a table file: BASE_PATH with the name in place of "{0}", plus ".bytes".
  static std::string PathOf(const std::string& fileName);

  void Inject(engine::Injector& in);
  void Awake() override {}
  engine::Task<void> Start() override;

  const cfg::Tables& Tables() const override { return m_tables; }
  const cfg::Game::DTGlobal& Global() const override { return m_tables.DTGlobal(); }

 protected:
  const void* FindTable(std::type_index type) const override;

 private:
  IAssetKit* _assetKit = nullptr;
  cfg::Tables m_tables;
  std::unordered_map<std::type_index, const void*> _tableDic;
};

}  // namespace game
