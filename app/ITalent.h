// The talent service: permanent stat bonuses that the player collects between runs.
#pragma once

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
};

}  // namespace game
