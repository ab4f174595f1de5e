// A row of the table file "sdk_dtdaily": one day of the daily sign-in rewards.
#pragma once

#include <cstdint>
#include <string>

#include "app/ByteBuf.h"
#include "app/ListTable.h"
#include "app/TableEnums.h"

namespace game::cfg::Sdk {

/// One day of the daily sign-in rewards. Read once by the table service at start; read-only after
/// that.
class DRDaily {
 public:
  static DRDaily Read(ByteBuf& buf);
  int32_t Key() const { return id_; }
  /// "{ Name:value,... }", enumeration fields by member name.
  std::string ToString() const;

  int32_t Id() const { return id_; }
  const std::string& Title() const { return title_; }
  const std::string& Icon() const { return icon_; }
  dailytype Type() const { return type_; }
  int32_t RewardNumber() const { return rewardNumber_; }

 private:
  int32_t id_ = 0;
  std::string title_;
  std::string icon_;
  dailytype type_{};
  int32_t rewardNumber_ = 0;
};

using DTDaily = ListTable<DRDaily>;

}  // namespace game::cfg::Sdk
