/*
 * Turns the table's bytes into one ad-ticket task and writes a task out as text.
 */
#include "app/DRDailyTicket.h"

#include "app/TableText.h"

namespace game::cfg::Game {

DRDailyTicket DRDailyTicket::Read(ByteBuf& buf) {
  DRDailyTicket row;
  row.id_ = buf.ReadInt();
  // Stored as an integer and second in the row; moving this read would shift the fields after it.
  row.type_ = static_cast<QuestType>(buf.ReadInt());
  row.target_ = buf.ReadInt();
  row.aDTicket_ = buf.ReadInt();
  return row;
}

std::string DRDailyTicket::ToString() const {
  TableText text;
  text.Field("Id", id_);
  text.Field("Type", type_);
  text.Field("Target", target_);
  text.Field("ADTicket", aDTicket_);
  return text.Close();
}

}  // namespace game::cfg::Game
