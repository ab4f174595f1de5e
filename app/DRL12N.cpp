/*
 * Turns the table's bytes into one text row, the key first and then its English and Chinese forms,
 * and back into readable text.
 */
#include "app/DRL12N.h"

#include "app/TableText.h"

namespace game::cfg::Game {

DRL12N DRL12N::Read(ByteBuf& buf) {
  DRL12N row;
  row.key_ = buf.ReadString();
  row.en_ = buf.ReadString();
  row.zhCn_ = buf.ReadString();
  return row;
}

std::string DRL12N::ToString() const {
  TableText text;
  text.Field("Key", key_);
  text.Field("En", en_);
  text.Field("ZhCn", zhCn_);
  return text.Close();
}

}  // namespace game::cfg::Game
