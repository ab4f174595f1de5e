/*
 * Turns the table's bytes into one guide step and writes a step out as text.
 */
#include "app/DRGuide.h"

#include "app/TableText.h"

namespace game::cfg::Game {

DRGuide DRGuide::Read(ByteBuf& buf) {
  DRGuide row;
  row.id_ = buf.ReadInt();
  row.guideMessage_ = buf.ReadString();
  row.showHand_ = buf.ReadBool();
  row.nextID_ = buf.ReadInt();
  // A plain flag in spite of its name, so it is read as a bool, not as an enumeration's integer.
  row.archiveType_ = buf.ReadBool();
  return row;
}

std::string DRGuide::ToString() const {
  TableText text;
  text.Field("Id", id_);
  text.Field("GuideMessage", guideMessage_);
  text.Field("ShowHand", showHand_);
  text.Field("NextID", nextID_);
  text.Field("ArchiveType", archiveType_);
  return text.Close();
}

}  // namespace game::cfg::Game
