// The talent service: permanent stat bonuses that the player collects between runs.
#pragma once

#include <cstdint>

namespace game {

namespace cfg::Game {
/// The stats a talent can raise, as the talent table stores them.
enum class StatsType : int32_t {
  HP = 0,
  Dodge = 1,
  Attack = 2,
  Armor = 3,
  Drop = 4,
  AP = 5,
  Refresh = 6,
  ItemToken = 7,
  Diamond = 8,
  Revive = 9,
  DoubleDamage = 10,
  HPRecovery = 11,
};
}  // namespace cfg::Game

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
