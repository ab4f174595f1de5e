/*
 * Turns the table's bytes into one shop row and writes it out as text.
 */
#include "app/DRShop.h"

#include "app/TableText.h"

namespace game::cfg::Game {

DRShop DRShop::Read(ByteBuf& buf) {
  DRShop row;
  // The key is a string here, not an integer.
  row.id_ = buf.ReadString();
  row.amount_ = buf.ReadInt();
  row.icon_ = buf.ReadString();
  return row;
}

std::string DRShop::ToString() const {
  TableText text;
  text.Field("Id", id_);
  text.Field("Amount", amount_);
  text.Field("Icon", icon_);
  return text.Close();
}

}  // namespace game::cfg::Game
