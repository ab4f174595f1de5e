// The daily sign-in service's interface.
#pragma once

#include <cstdint>

namespace game {

/// When the player last claimed a sign-in reward, which day of the cycle it was, and whether
/// today's reward can still be claimed. The rewards themselves are paid by the sign-in window.
class IDaily {
 public:
  virtual ~IDaily() = default;
  /// The app clock's local seconds of the last claim; 0 when never claimed.
  virtual int64_t LastDailyTime() const = 0;
  /// The day of the cycle last claimed (its daily table id), read from the save file; 0 before.
  virtual int32_t DailyNo() const = 0;
  /// Records a claim of day `dailyID` now. `adReward` (whether an ad doubled it) is not kept.
  virtual void CollectDaily(int32_t dailyID, bool adReward) = 0;
  /// 3 once day 7 was claimed, 0 before, read from the save file.
  virtual int32_t HeroDaily() const = 0;
  /// True before the first claim, and once the local day of the last claim is over.
  virtual bool TodayCanCollect() = 0;
};

}  // namespace game
