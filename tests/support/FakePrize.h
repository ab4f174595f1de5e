// A prize service for tests: holds tokens in memory and records the duplicate grants.
#pragma once

#include <string>
#include <vector>

#include "app/IPrize.h"

namespace testing_support {

/// Duplicate grants (the reward wheel's) add to `tokens` and are kept in `duplicates`, or are all
/// refused with `refuse`.
class FakePrize final : public game::IPrize {
 public:
  int tokens = 0;
  bool refuse = false;
  std::vector<int> duplicates;

  bool IsSkinUnlock(const std::string&) override { return false; }
  int GetPrizeAmount() override { return tokens; }
  bool TryGainDuplicatePrize(int amount, bool) override {
    if (refuse) return false;
    duplicates.push_back(amount);
    tokens += amount;
    return true;
  }
};

}  // namespace testing_support
