// A row of the table file "game_dtredpoint": the paths of the notification dots.
#pragma once

#include <cstdint>
#include <string>

#include "app/ByteBuf.h"
#include "app/OneRowTable.h"

namespace game::cfg::Game {

/// The paths of the notification dots. Read once by the table service at start; read-only after
/// that.
class DRRedPoint {
 public:
  static DRRedPoint Read(ByteBuf& buf);
  /// "{ Name:value,... }", enumeration fields by member name.
  std::string ToString() const;

  const std::string& Daily() const { return daily_; }
  const std::string& MainQuest() const { return mainQuest_; }
  const std::string& Talent() const { return talent_; }
  const std::string& DailyQuest() const { return dailyQuest_; }

 private:
  std::string daily_;
  std::string mainQuest_;
  std::string talent_;
  std::string dailyQuest_;
};

using DTRedPoint = OneRowTable<DRRedPoint>;

}  // namespace game::cfg::Game
