// The prize service: prize tokens and the skins they unlock.
#pragma once

#include <string>

#include "app/NotAvailable.h"

namespace game {

/// What the app service asks of the prize service, reached through the service core.
class IPrize {
 public:
  virtual ~IPrize() = default;
  /// Whether the skin of that prize key is unlocked.
  virtual bool IsSkinUnlock(const std::string& key) = 0;
  /// The prize tokens held.
  virtual int GetPrizeAmount() = 0;
  /// Grants `amount` prize tokens the first time `key` is asked for; true when granted now.
  /// TODO(prize service): pure once the prize service keeps the granted keys.
  virtual bool TryGainLevelPrize(const std::string& key, int amount) {
    (void)key;
    (void)amount;
    LogNotAvailable("the level prize");
    return false;
  }
};

}  // namespace game
