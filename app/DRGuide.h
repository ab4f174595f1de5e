// A row of the table file "game_dtguide": one step of the guide.
#pragma once

#include <cstdint>
#include <string>

#include "app/ByteBuf.h"
#include "app/ListTable.h"

namespace game::cfg::Game {

/// One step of the guide. Read once by the table service at start; read-only after that.
class DRGuide {
 public:
  static DRGuide Read(ByteBuf& buf);
  int32_t Key() const { return id_; }
  /// "{ Name:value,... }", enumeration fields by member name.
  std::string ToString() const;

  int32_t Id() const { return id_; }
  const std::string& GuideMessage() const { return guideMessage_; }
  bool ShowHand() const { return showHand_; }
  int32_t NextID() const { return nextID_; }
  bool ArchiveType() const { return archiveType_; }

 private:
  int32_t id_ = 0;
  std::string guideMessage_;
  bool showHand_ = false;
  int32_t nextID_ = 0;
  bool archiveType_ = false;
};

using DTGuide = ListTable<DRGuide>;

}  // namespace game::cfg::Game
