// The localisation service: the English texts of the text table, by lower-case key.
#pragma once

#include <string>
#include <unordered_map>

#include "app/IController.h"
#include "app/IL12N.h"

namespace engine {
class Injector;
}

namespace game {

class ITable;

/// The third game service. Its start step turns the text table into a map from each row's key,
/// lower-cased, to its English text; every later lookup is answered from that map. Before the
/// start step every lookup misses. Created by the game bootstrap, owned by the service core.
class L12NController final : public IL12N, public IController {
 public:
  void Inject(engine::Injector& in);
  void Awake() override {}
  /// Two rows whose keys are equal once lower-cased: the second is refused with an error line
  /// and the first one's text kept.
  engine::Task<void> Start() override;

  std::string GetText(const std::string& key) override;
  bool ExistKey(const std::string& key) override;

 private:
  ITable* _table = nullptr;
  std::unordered_map<std::string, std::string> _currentLanDic;
};

}  // namespace game
