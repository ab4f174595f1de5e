// The game service behind IDaily: the daily sign-in.
#pragma once

#include <cstdint>

#include "app/IController.h"
#include "app/IDaily.h"

namespace engine {
class Injector;
}

namespace game {

class ITable;

/// Game service 5 of the bootstrap. The claims are judged on the app clock's local time
/// (ExtraTime::GetLocalTimeStamp): a claim at 23:59 allows the next one at 00:00. Kept in the
/// default save file under "DAILY_TIME_STAMP", "DAILY_NO" and "HERO_DAILY", written at each
/// claim. Owned by the service core.
class DailyController final : public IDaily, public IController {
 public:
  static constexpr const char* DAILY_TIME_STAMP = "DAILY_TIME_STAMP";
  static constexpr const char* DAILY_NO = "DAILY_NO";
  static constexpr const char* HERO_DAILY = "HERO_DAILY";

  void Inject(engine::Injector& in);
  void Awake() override;
  /// Reads the last claim's time; done at once.
  engine::Task<void> Start() override;

  int64_t LastDailyTime() const override { return _lastDailyTime; }
  int32_t DailyNo() const override;
  /// A claim that can't be written is logged; it still counts for this launch.
  void CollectDaily(int32_t dailyID, bool adReward) override;
  int32_t HeroDaily() const override;
  bool TodayCanCollect() override;

 private:
  ITable* _table = nullptr;  // injected; the rewards are the sign-in window's
  int64_t _lastDailyTime = 0;
};

}  // namespace game
