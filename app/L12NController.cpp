#include "app/L12NController.h"

#include "app/ITable.h"
#include "app/Tables.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/service/Injector.h"

namespace game {

void L12NController::Inject(engine::Injector& in) { in(_table, "_table"); }

engine::Task<void> L12NController::Start() {
  const cfg::Game::DTL12N* texts = _table ? _table->GetDataTable<cfg::Game::DTL12N>() : nullptr;
  if (!texts) {
    engine::Log::Error("L12NController: no text table, so every text shows its key");
    co_return;
  }
  for (const cfg::Game::DRL12N& row : texts->DataList()) {
    // The table's keys are unique once lower-cased; a repeat is the designers' mistake, and
    // keeping the first text keeps the game going.
    if (!_currentLanDic.emplace(engine::ToLower(row.Key()), row.En()).second)
      engine::Log::Error("L12NController: text key '" + row.Key() +
                         "' repeats an earlier key once lower-cased; the first text is kept");
  }
  co_return;
}

std::string L12NController::GetText(const std::string& key) {
  const auto found = _currentLanDic.find(key);
  return found == _currentLanDic.end() ? key : found->second;
}

bool L12NController::ExistKey(const std::string& key) { return _currentLanDic.count(key) != 0; }

}  // namespace game
