/*
 * Reads the notification dots' paths from the table's bytes and writes them out as text.
 */
#include "app/DRRedPoint.h"

#include "app/TableText.h"

namespace game::cfg::Game {

DRRedPoint DRRedPoint::Read(ByteBuf& buf) {
  DRRedPoint row;
  // All four are strings, so a changed order would still load but mix up the paths.
  row.daily_ = buf.ReadString();
  row.mainQuest_ = buf.ReadString();
  row.talent_ = buf.ReadString();
  row.dailyQuest_ = buf.ReadString();
  return row;
}

std::string DRRedPoint::ToString() const {
  TableText text;
  text.Field("Daily", daily_);
  text.Field("MainQuest", mainQuest_);
  text.Field("Talent", talent_);
  text.Field("DailyQuest", dailyQuest_);
  return text.Close();
}

}  // namespace game::cfg::Game
