// The talent service: permanent stat bonuses that the player collects between runs.
#pragma once

#include <cstdint>

#include "app/TableEnums.h"

namespace game {

/// Where a talent stands for the player.
enum class TalentStatus : int32_t { Locked = 0, Unlocked = 1, Collected = 2 };

/// What the game asks of the talent service, reached through the service core. A caller that
/// finds no talent service goes on with its base value. The operations with a body are what a
/// service without any talent answers (the test doubles keep them).
class ITalent {
 public:
  virtual ~ITalent() = default;
  /// baseValue plus the bonus that the player's collected talents of that kind give, rounded to
  /// the nearest whole number with halves to even (the sum is rounded once).
  virtual int GetTalentValue(cfg::Game::StatsType statsType, float baseValue) = 0;
  /// The bonus alone, rounded the same way.
  virtual int GetExtraValue(cfg::Game::StatsType statsType, float baseValue) {
    (void)statsType;
    (void)baseValue;
    return 0;
  }
  /// Records that the run variant `runTypeId` first reached `floor` (1 to 9 count), which
  /// unlocks talents.
  virtual void FloorUnlock(int runTypeId, int floor) {
    (void)runTypeId;
    (void)floor;
  }
  /// The number of distinct (run variant, floor) first clears.
  virtual int MaxFloor() { return 0; }
  /// The id of the last collected normal talent (0 for none) and of the last collected legend
  /// talent (0 for none).
  virtual int MaxNormalTalent() { return 0; }
  virtual int MaxLegendTalent() { return 0; }
  virtual TalentStatus CheckTalent(int drTalentId) {
    (void)drTalentId;
    return TalentStatus::Locked;
  }
  /// Collects an Unlocked talent (the caller has taken its price); anything else is refused
  /// with a log line and false, changing nothing.
  virtual bool CollectTalent(int id) {
    (void)id;
    return false;
  }
};

}  // namespace game
