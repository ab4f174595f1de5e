// A talent service for tests: statuses set by the test, collections recorded.
#pragma once

#include <map>
#include <vector>

#include "app/ITalent.h"

namespace testing_support {

/// Bound as game::ITalent in a test's service core. CheckTalent answers `statuses` (Locked for
/// any other id); CollectTalent records the id and, unless `refuse` is set, makes it Collected.
/// MaxNormalTalent and MaxLegendTalent answer `maxNormal` and `maxLegend`.
class FakeTalent final : public game::ITalent {
 public:
  std::map<int, game::TalentStatus> statuses;
  std::vector<int> collected;
  bool refuse = false;
  int maxNormal = 0;
  int maxLegend = 0;

  int GetTalentValue(game::cfg::Game::StatsType, float baseValue) override {
    return static_cast<int>(baseValue);
  }
  game::TalentStatus CheckTalent(int id) override {
    const auto found = statuses.find(id);
    return found == statuses.end() ? game::TalentStatus::Locked : found->second;
  }
  bool CollectTalent(int id) override {
    collected.push_back(id);
    if (refuse) return false;
    statuses[id] = game::TalentStatus::Collected;
    return true;
  }
  int MaxNormalTalent() override { return maxNormal; }
  int MaxLegendTalent() override { return maxLegend; }
};

}  // namespace testing_support
