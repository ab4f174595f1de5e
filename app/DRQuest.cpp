/*
 * Turns the table's bytes into one quest row and writes it out as text.
 */
#include "app/DRQuest.h"

#include "app/TableText.h"

namespace game::cfg::Game {

DRQuest DRQuest::Read(ByteBuf& buf) {
  DRQuest row;
  row.id_ = buf.ReadInt();
  row.description_ = buf.ReadString();
  // Reward comes before target; both are integers, so a swap would go unnoticed.
  row.reward_ = buf.ReadInt();
  row.target_ = buf.ReadInt();
  return row;
}

std::string DRQuest::ToString() const {
  TableText text;
  text.Field("Id", id_);
  text.Field("Description", description_);
  text.Field("Reward", reward_);
  text.Field("Target", target_);
  return text.Close();
}

}  // namespace game::cfg::Game
