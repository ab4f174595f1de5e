// A row of the table file "game_dtshop": one row of the shop.
#pragma once

#include <cstdint>
#include <string>

#include "app/ByteBuf.h"
#include "app/ListTable.h"

namespace game::cfg::Game {

/// One row of the shop. Read once by the table service at start; read-only after that.
class DRShop {
 public:
  static DRShop Read(ByteBuf& buf);
  const std::string& Key() const { return id_; }
  /// "{ Name:value,... }", enumeration fields by member name.
  std::string ToString() const;

  const std::string& Id() const { return id_; }
  int32_t Amount() const { return amount_; }
  const std::string& Icon() const { return icon_; }

 private:
  std::string id_;
  int32_t amount_ = 0;
  std::string icon_;
};

using DTShop = ListTable<DRShop>;

}  // namespace game::cfg::Game
