// The prize service: prize tokens and the skins they unlock.
#pragma once

#include <string>

namespace game {

/// What the app service asks of the prize service, reached through the service core.
class IPrize {
 public:
  virtual ~IPrize() = default;
  /// Whether the skin of that prize key is unlocked.
  virtual bool IsSkinUnlock(const std::string& key) = 0;
  /// The prize tokens held.
  virtual int GetPrizeAmount() = 0;
};

}  // namespace game
