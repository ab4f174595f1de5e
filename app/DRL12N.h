// A row of the table file "game_dtl12n": one text of the text table, by key.
#pragma once

#include <cstdint>
#include <string>

#include "app/ByteBuf.h"
#include "app/ListTable.h"

namespace game::cfg::Game {

/// One text of the text table, by key. Read once by the table service at start; read-only after
/// that.
class DRL12N {
 public:
  static DRL12N Read(ByteBuf& buf);
  /// "{ Name:value,... }", enumeration fields by member name.
  std::string ToString() const;

  const std::string& Key() const { return key_; }
  const std::string& En() const { return en_; }
  const std::string& ZhCn() const { return zhCn_; }

 private:
  std::string key_;
  std::string en_;
  std::string zhCn_;
};

using DTL12N = ListTable<DRL12N>;

}  // namespace game::cfg::Game
