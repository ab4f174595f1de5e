/*
 * Turns the table's bytes into one talent row, its enumerations stored as integers, and writes it
 * out as text.
 */
#include "app/DRTalent.h"

#include "app/TableText.h"

namespace game::cfg::Game {

DRTalent DRTalent::Read(ByteBuf& buf) {
  DRTalent row;
  row.id_ = buf.ReadInt();
  row.floor_ = buf.ReadInt();
  // Written with its full path because inside the class the plain name TalentType finds the
  // accessor; StatsType has no such clash with StatType().
  row.talentType_ = static_cast<::game::cfg::Game::TalentType>(buf.ReadInt());
  row.statType_ = static_cast<StatsType>(buf.ReadInt());
  row.value_ = buf.ReadFloat();
  row.pecent_ = buf.ReadFloat();
  row.unlockLevel_ = buf.ReadInt();
  row.diamond_ = buf.ReadInt();
  row.description_ = buf.ReadString();
  return row;
}

std::string DRTalent::ToString() const {
  TableText text;
  text.Field("Id", id_);
  text.Field("Floor", floor_);
  text.Field("TalentType", talentType_);
  text.Field("StatType", statType_);
  text.Field("Value", value_);
  text.Field("Pecent", pecent_);
  text.Field("UnlockLevel", unlockLevel_);
  text.Field("Diamond", diamond_);
  text.Field("Description", description_);
  return text.Close();
}

}  // namespace game::cfg::Game
