// The talent service: permanent stat bonuses that the player collects between runs.
#pragma once

#include "app/NotAvailable.h"
#include "app/TableEnums.h"

namespace game {

/// What the core game asks of the talent service, reached through the service core. A caller
/// that finds no talent service goes on with its base value.
class ITalent {
 public:
  virtual ~ITalent() = default;
  /// baseValue plus the bonus that the player's collected talents of that kind give, rounded to
  /// the nearest whole number with halves to even.
  virtual int GetTalentValue(cfg::Game::StatsType statsType, float baseValue) = 0;
  /// Records that the run variant `runTypeId` reached `floor`, which unlocks talent floors.
  /// TODO(talent service): pure once the talent service records floors.
  virtual void FloorUnlock(int runTypeId, int floor) {
    (void)runTypeId;
    (void)floor;
    LogNotAvailable("the talent floor unlock");
  }
};

}  // namespace game
