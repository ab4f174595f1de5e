// The game service behind IPrize: prize tokens and the skins bought with them.
#pragma once

#include <set>
#include <string>

#include "app/IController.h"
#include "app/IPrize.h"

namespace game {

/// The persisted record of the prize service.
struct PrizeItem {
  int Count = 0;
  int LevelCount = 0;
  /// Once-only keys already taken (once-prizes and level prizes share them).
  std::set<std::string> prizeKey;
  /// Skins bought with tokens.
  std::set<std::string> characterKey;
};

/// Game service 11 of the bootstrap. Its whole state is one record, loaded at creation and saved
/// whole under "prize.sav" in the default save file after every change. A gain with `trigger`
/// sends "EventPrize" with the new count, then "GoldEvent" with the amount (type 2). Owned by
/// the service core.
class PrizeController final : public IPrize, public IController {
 public:
  static constexpr const char* Path = "prize.sav";

  /// Loads the record; a record that can't be read is logged and play goes on from a new one.
  void Awake() override;
  engine::Task<void> Start() override { co_return; }

  bool TryGainOncePrize(const std::string& key, int amount, bool trigger) override;
  bool TryGainDuplicatePrize(int amount, bool trigger) override;
  bool TryGainPackagePrize(int amount, bool trigger) override;
  bool TryGainLevelPrize(const std::string& key, int amount) override;
  bool TryExchange(const std::string& key, int amount, bool trigger) override;
  int WithdrawLevel(int multi) override;
  bool IsSkinUnlock(const std::string& key) override;
  int GetPrizeAmount() override { return _prizeItem.Count; }
  int GetLevelPrizeAmount() override { return _prizeItem.LevelCount; }

 private:
  void Gain(int amount, bool trigger);
  void Save();

  PrizeItem _prizeItem;
};

}  // namespace game
