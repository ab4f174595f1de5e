// A row of the table file "game_dtdailyticket": one ad-ticket task.
#pragma once

#include <cstdint>
#include <string>

#include "app/ByteBuf.h"
#include "app/ListTable.h"
#include "app/TableEnums.h"

namespace game::cfg::Game {

/// One ad-ticket task. Read once by the table service at start; read-only after that.
class DRDailyTicket {
 public:
  static DRDailyTicket Read(ByteBuf& buf);
  int32_t Key() const { return id_; }
  /// "{ Name:value,... }", enumeration fields by member name.
  std::string ToString() const;

  int32_t Id() const { return id_; }
  QuestType Type() const { return type_; }
  int32_t Target() const { return target_; }
  int32_t ADTicket() const { return aDTicket_; }

 private:
  int32_t id_ = 0;
  QuestType type_{};
  int32_t target_ = 0;
  int32_t aDTicket_ = 0;
};

using DTDailyTicket = ListTable<DRDailyTicket>;

}  // namespace game::cfg::Game
