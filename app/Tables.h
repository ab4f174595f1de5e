// The set of every configuration table, read from its files in a fixed order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/DRDaily.h"
#include "app/DRDailyTicket.h"
#include "app/DRGlobal.h"
#include "app/DRGuide.h"
#include "app/DRL12N.h"
#include "app/DRQuest.h"
#include "app/DRRedPoint.h"
#include "app/DRShop.h"
#include "app/DRTalent.h"

namespace game::cfg {

/// One table per file, each named after its class. Made by the table service's start step and
/// kept for the process. A file that can't be had or is refused (damaged, so that its length or
/// check value does not match; wrong row size, a length past its end, a repeated key) is logged
/// with its name and, where it applies, the offset, and that table stays empty: the game starts
/// without it.
class Tables {
 public:
  /// The bytes of one file, given its name ("game_dtglobal"); throws std::exception when the
  /// file can't be had.
  using Loader = std::function<std::vector<uint8_t>(const std::string& fileName)>;

  /// Every table empty.
  Tables() = default;
  /// Reads every file, in the order of the file names below.
  explicit Tables(const Loader& loader);

  /// The file names, in load order.
  static const std::vector<std::string>& FileNames();

  const Game::DTGlobal& DTGlobal() const { return dtGlobal_; }
  const Game::DTRedPoint& DTRedPoint() const { return dtRedPoint_; }
  const Sdk::DTDaily& DTDaily() const { return dtDaily_; }
  const Game::DTDailyTicket& DTDailyTicket() const { return dtDailyTicket_; }
  const Game::DTShop& DTShop() const { return dtShop_; }
  const Game::DTTalent& DTTalent() const { return dtTalent_; }
  const Game::DTL12N& DTL12N() const { return dtL12N_; }
  const Game::DTGuide& DTGuide() const { return dtGuide_; }
  const Game::DTQuest& DTQuest() const { return dtQuest_; }

  /// Every table by its class, in load order.
  std::vector<std::pair<std::type_index, const void*>> All() const;

 private:
  Game::DTGlobal dtGlobal_;
  Game::DTRedPoint dtRedPoint_;
  Sdk::DTDaily dtDaily_;
  Game::DTDailyTicket dtDailyTicket_;
  Game::DTShop dtShop_;
  Game::DTTalent dtTalent_;
  Game::DTL12N dtL12N_;
  Game::DTGuide dtGuide_;
  Game::DTQuest dtQuest_;
};

}  // namespace game::cfg
