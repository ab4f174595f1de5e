/*
 * Keeps the daily sign-in's state. The last claim's time is held in memory, loaded by Start and
 * renewed by CollectDaily, while the day numbers are read from the save file at each call.
 */
#include "app/DailyController.h"

#include <exception>
#include <string>

#include "app/ITable.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/service/Injector.h"
#include "framework/ExtraTime.h"

namespace game {

namespace {

// A save that can't be read is logged and gives the fallback, so callers never see the exception.
template <class T>
T Stored(const char* key, T fallback) {
  try {
    return engine::SaveFile::Open().Get<T>(key, fallback);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DailyController: '") + key +
                       "' could not be read: " + e.what());
    return fallback;
  }
}

}  // namespace

void DailyController::Inject(engine::Injector& in) { in(_table, "_table"); }

void DailyController::Awake() {}

engine::Task<void> DailyController::Start() {
  // Must run before TodayCanCollect is asked: until then the time is 0, which counts as never
  // claimed.
  _lastDailyTime = Stored<int64_t>(DAILY_TIME_STAMP, 0);
  co_return;
}

int32_t DailyController::DailyNo() const { return Stored<int32_t>(DAILY_NO, 0); }

int32_t DailyController::HeroDaily() const { return Stored<int32_t>(HERO_DAILY, 0); }

void DailyController::CollectDaily(int32_t dailyID, bool /*adReward*/) {
  _lastDailyTime = ExtraTime::GetLocalTimeStamp();
  try {
    engine::SaveFile file = engine::SaveFile::Open();
    // Claims of other days leave the stored HERO_DAILY as it was.
    if (dailyID == 7) file.Set<int32_t>(HERO_DAILY, 3);
    file.Set<int64_t>(DAILY_TIME_STAMP, _lastDailyTime);
    file.Set<int32_t>(DAILY_NO, dailyID);
    file.Commit();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DailyController: the claim of day ") + std::to_string(dailyID) +
                       " could not be saved: " + e.what());
  }
}

bool DailyController::TodayCanCollect() {
  if (_lastDailyTime == 0) return true;
  // Compares days, not hours: claimed at 10:00, asked at 20:00, the stamps are equal and the
  // answer is false. A clock set back a day also gives false.
  return ExtraTime::ToZeroStamp(_lastDailyTime) <
         ExtraTime::ToZeroStamp(ExtraTime::GetLocalTimeStamp());
}

}  // namespace game
