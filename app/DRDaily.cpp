/*
 * Turns the table's bytes into one sign-in row and writes a row out as text.
 */
#include "app/DRDaily.h"

#include "app/TableText.h"

namespace game::cfg::Sdk {

// The reads name no fields, so their order must match the order the data was written in.
DRDaily DRDaily::Read(ByteBuf& buf) {
  DRDaily row;
  row.id_ = buf.ReadInt();
  row.title_ = buf.ReadString();
  row.icon_ = buf.ReadString();
  row.type_ = static_cast<dailytype>(buf.ReadInt());
  row.rewardNumber_ = buf.ReadInt();
  return row;
}

std::string DRDaily::ToString() const {
  TableText text;
  text.Field("Id", id_);
  text.Field("Title", title_);
  text.Field("Icon", icon_);
  text.Field("Type", type_);
  text.Field("RewardNumber", rewardNumber_);
  return text.Close();
}

}  // namespace game::cfg::Sdk
