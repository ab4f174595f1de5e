// The prize service: prize tokens and the skins they unlock.
#pragma once

#include <string>

namespace game {

/// What the game asks of the prize service, reached through the service core. `trigger` asks for
/// the bus announcements. The operations with a body are what a service holding no tokens
/// answers (the test doubles keep them).
class IPrize {
 public:
  virtual ~IPrize() = default;
  /// Whether the skin of that prize key is unlocked.
  virtual bool IsSkinUnlock(const std::string& key) = 0;
  /// The prize tokens held.
  virtual int GetPrizeAmount() = 0;
  /// Pending level tokens of the current run, not yet paid out.
  virtual int GetLevelPrizeAmount() { return 0; }
  /// Adds `amount` tokens the first time `key` is asked for; true when added now.
  virtual bool TryGainOncePrize(const std::string& key, int amount, bool trigger) {
    (void)key, (void)amount, (void)trigger;
    return false;
  }
  /// Adds `amount` tokens (the reward wheel).
  virtual bool TryGainDuplicatePrize(int amount, bool trigger) {
    (void)amount, (void)trigger;
    return false;
  }
  /// Adds `amount` tokens (the prize shop).
  virtual bool TryGainPackagePrize(int amount, bool trigger) {
    (void)amount, (void)trigger;
    return false;
  }
  /// Adds `amount` pending level tokens the first time `key` is asked for; true when added now.
  virtual bool TryGainLevelPrize(const std::string& key, int amount) {
    (void)key, (void)amount;
    return false;
  }
  /// Buys the skin `key` for `amount` tokens; false when owned already or too few are held.
  virtual bool TryExchange(const std::string& key, int amount, bool trigger) {
    (void)key, (void)amount, (void)trigger;
    return false;
  }
  /// Pays out multi × the pending level tokens and clears them; the tokens paid.
  virtual int WithdrawLevel(int multi) {
    (void)multi;
    return 0;
  }
};

}  // namespace game
