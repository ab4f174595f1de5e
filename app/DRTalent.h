// A row of the table file "game_dttalent": one talent and what it raises.
#pragma once

#include <cstdint>
#include <string>

#include "app/ByteBuf.h"
#include "app/ListTable.h"
#include "app/TableEnums.h"

namespace game::cfg::Game {

/// One talent and what it raises. Read once by the table service at start; read-only after that.
class DRTalent {
 public:
  static DRTalent Read(ByteBuf& buf);
  int32_t Key() const { return id_; }
  /// "{ Name:value,... }", enumeration fields by member name.
  std::string ToString() const;

  int32_t Id() const { return id_; }
  int32_t Floor() const { return floor_; }
  ::game::cfg::Game::TalentType TalentType() const { return talentType_; }
  StatsType StatType() const { return statType_; }
  float Value() const { return value_; }
  float Pecent() const { return pecent_; }
  int32_t UnlockLevel() const { return unlockLevel_; }
  int32_t Diamond() const { return diamond_; }
  const std::string& Description() const { return description_; }

 private:
  int32_t id_ = 0;
  int32_t floor_ = 0;
  ::game::cfg::Game::TalentType talentType_{};
  StatsType statType_{};
  float value_ = 0;
  float pecent_ = 0;
  int32_t unlockLevel_ = 0;
  int32_t diamond_ = 0;
  std::string description_;
};

using DTTalent = ListTable<DRTalent>;

}  // namespace game::cfg::Game
