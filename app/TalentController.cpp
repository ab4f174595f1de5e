/*
 * Tracks which talents can be collected and what the collected ones add to a stat. Progress is
 * three numbers, read from the save file on first use and then kept in memory: the floor count
 * and, for each chain, the id of the talent collected last. FloorUnlock raises the first and
 * CollectTalent moves the other two; CheckTalent compares them with a table row, and Bonus sums
 * the rows already reached. Until Start has copied the table, no row is found.
 */
#include "app/TalentController.h"

#include <exception>
#include <vector>

#include "app/EventDiamond.h"
#include "app/IQuest.h"
#include "app/IRedPoint.h"
#include "app/ITable.h"
#include "app/Tables.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/save/SaveFile.h"
#include "engine/service/EventBus.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"

namespace game {

using cfg::Game::DRTalent;
using cfg::Game::TalentType;

void TalentController::Inject(engine::Injector& in) {
  in(_table, "_table");
  in(_redPoint, "_redPoint");
  in(_quest, "_quest");
}

void TalentController::Awake() {
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    _diamondChanged = core->Events().Subscribe<EventDiamond>(
        engine::EventBus::kDefaultChannel, [this](const EventDiamond&) { RecountRedPoint(); });
}

engine::Task<void> TalentController::Start() {
  if (const cfg::Game::DTTalent* talents =
          _table ? _table->GetDataTable<cfg::Game::DTTalent>() : nullptr)
    _dtTalent = *talents;
  else
    engine::Log::Error("TalentController: no talent table, so no talents");
  try {
    const auto keys =
        engine::SaveFile::Open().Get<std::vector<std::string>>(TALENT_FLOOR_MAP_KEY, {});
    _talentHash = std::set<std::string>(keys.begin(), keys.end());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("TalentController: the cleared floors could not be read: ") +
                       e.what());
  }
  // This needs the table copied above; checking the rows also loads the progress numbers from the
  // save file.
  RecountRedPoint();
  co_return;
}

int TalentController::LoadInt(const char* key) {
  try {
    return engine::SaveFile::Open().Get<int32_t>(key, 0);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("TalentController: '") + key +
                       "' could not be read, starting from 0: " + e.what());
    return 0;
  }
}

template <class T>
void TalentController::Store(const char* key, const T& value) {
  // Read again and written back whole, so that keys others keep in the same file survive.
  try {
    engine::SaveFile file = engine::SaveFile::Open();
    file.Set(key, value);
    file.Commit();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("TalentController: '") + key +
                       "' could not be stored: " + e.what());
  }
}

// -1 marks a value not read yet; a stored 0 counts as read, so the file is not opened again at
// each call.
int TalentController::MaxFloor() {
  if (_maxFloor < 0) _maxFloor = LoadInt(MAX_FLOOR_KEY);
  return _maxFloor;
}

void TalentController::SetMaxFloor(int value) {
  if (value <= MaxFloor()) return;
  // The member is set before the write, so after a failed store, which is only logged, the new
  // value still counts in this session.
  _maxFloor = value;
  Store(MAX_FLOOR_KEY, int32_t{value});
  RecountRedPoint();
}

int TalentController::MaxNormalTalent() {
  if (_maxNormalTalent < 0) _maxNormalTalent = LoadInt(MAX_NORMAL_TALENT_KEY);
  return _maxNormalTalent;
}

// Unlike SetMaxFloor, this accepts a lower value and does not recount the dot; the caller has to,
// as CollectTalent does.
void TalentController::SetMaxNormalTalent(int value) {
  _maxNormalTalent = value;
  Store(MAX_NORMAL_TALENT_KEY, int32_t{value});
}

int TalentController::MaxLegendTalent() {
  if (_maxLegendTalent < 0) _maxLegendTalent = LoadInt(MAX_LEGEND_TALENT_KEY);
  return _maxLegendTalent;
}

void TalentController::SetMaxLegendTalent(int value) {
  _maxLegendTalent = value;
  Store(MAX_LEGEND_TALENT_KEY, int32_t{value});
}

// Counts the first clear of floors 1 to 9 in each run type. Run type 3, floor 2 gives the key
// "Talent_3_2"; insert reports false for a key already in the set, so a second clear adds nothing.
// MaxFloor is raised by one per new key and is not the highest floor reached: clearing floor 1 in
// two run types takes it from 0 to 2.
void TalentController::FloorUnlock(int runTypeId, int floor) {
  if (floor < 1 || floor > 9) return;
  const std::string key = "Talent_" + std::to_string(runTypeId) + "_" + std::to_string(floor);
  if (!_talentHash.insert(key).second) return;
  Store(TALENT_FLOOR_MAP_KEY, std::vector<std::string>(_talentHash.begin(), _talentHash.end()));
  Store(TALENT_POINT_KEY, int32_t{LoadInt(TALENT_POINT_KEY) + 1});
  SetMaxFloor(MaxFloor() + 1);
}

// UnlockLevel is compared with the id of the talent collected last in the row's chain, so ids have
// to rise along a chain. With progress 5, a row with UnlockLevel 5 is Unlocked, one with 4 is
// Collected and one with 6 is Locked. The floor test comes first and overrides all of these.
TalentStatus TalentController::CheckTalent(int drTalentId) {
  const DRTalent* found = _dtTalent.GetOrDefault(drTalentId);
  if (!found) return TalentStatus::Locked;
  const DRTalent& row = *found;
  const int progress =
      row.TalentType() == TalentType::Legend ? MaxLegendTalent() : MaxNormalTalent();
  if (MaxFloor() < row.Floor()) return TalentStatus::Locked;
  if (row.UnlockLevel() < progress) return TalentStatus::Collected;
  if (row.UnlockLevel() == progress) return TalentStatus::Unlocked;
  return TalentStatus::Locked;
}

bool TalentController::CollectTalent(int id) {
  const DRTalent* found = _dtTalent.GetOrDefault(id);
  if (!found) {
    engine::Log::Error("TalentController: there is no talent " + std::to_string(id));
    return false;
  }
  const DRTalent& row = *found;
  if (MaxFloor() < row.Floor()) {
    engine::Log::Error(std::to_string(id) + ", 最大层数未达到解锁添加" +
                       std::to_string(row.Floor()));
    return false;
  }
  const bool legend = row.TalentType() == TalentType::Legend;
  if ((legend ? MaxLegendTalent() : MaxNormalTalent()) < row.UnlockLevel()) {
    engine::Log::Error(std::to_string(id) + ", 前一等级天赋尚未领取");
    return false;
  }
  // Collecting again would set the chain back and take every later talent from the player.
  if (CheckTalent(id) != TalentStatus::Unlocked) {
    // The floor and chain checks above have ruled out Locked, so Collected is the one status left
    // here.
    engine::Log::Error("TalentController: talent " + std::to_string(id) + " is collected already");
    return false;
  }
  // Progress becomes this row's id, which unlocks the row whose UnlockLevel equals it, provided
  // its floor count is reached.
  if (legend)
    SetMaxLegendTalent(row.Id());
  else
    SetMaxNormalTalent(row.Id());
  RecountRedPoint();
  if (_quest) _quest->AddQuestTalent();
  return true;
}

// A row counts when its Id is at or below its own chain's progress. It adds a flat value plus a
// percentage of baseValue: Value 2 and Pecent 10 on a base of 50 add 2 + 5 = 7. Percentages are
// taken from the same base in every row, so they do not compound.
float TalentController::Bonus(cfg::Game::StatsType statsType, float baseValue) {
  float sum = 0;
  for (const bool legend : {false, true}) {
    const int progress = legend ? MaxLegendTalent() : MaxNormalTalent();
    for (const DRTalent& row : _dtTalent.DataList()) {
      if ((row.TalentType() == TalentType::Legend) != legend) continue;
      if (row.StatType() != statsType || row.Id() > progress) continue;
      sum = sum + row.Value() + row.Pecent() * baseValue * 0.01f;
    }
  }
  return sum;
}

int TalentController::GetExtraValue(cfg::Game::StatsType statsType, float baseValue) {
  return engine::RoundToEven(Bonus(statsType, baseValue));
}

int TalentController::GetTalentValue(cfg::Game::StatsType statsType, float baseValue) {
  // The core game passes fractional bases (healing), so the sum is rounded once.
  return engine::RoundToEven(baseValue + Bonus(statsType, baseValue));
}

void TalentController::RecountRedPoint() {
  int count = 0;
  for (const DRTalent& row : _dtTalent.DataList())
    if (CheckTalent(row.Id()) == TalentStatus::Unlocked) ++count;
  _unlockTalentCount = count;
  if (_redPoint) _redPoint->SetRedPointNum(TALENT_RED_POINT_KEY, count);
}

}  // namespace game
