// A row of the table file "game_dtquest": one daily quest.
#pragma once

#include <cstdint>
#include <string>

#include "app/ByteBuf.h"
#include "app/ListTable.h"

namespace game::cfg::Game {

/// One daily quest. Read once by the table service at start; read-only after that.
class DRQuest {
 public:
  static DRQuest Read(ByteBuf& buf);
  int32_t Key() const { return id_; }
  /// "{ Name:value,... }", enumeration fields by member name.
  std::string ToString() const;

  int32_t Id() const { return id_; }
  const std::string& Description() const { return description_; }
  int32_t Reward() const { return reward_; }
  int32_t Target() const { return target_; }

 private:
  int32_t id_ = 0;
  std::string description_;
  int32_t reward_ = 0;
  int32_t target_ = 0;
};

using DTQuest = ListTable<DRQuest>;

}  // namespace game::cfg::Game
