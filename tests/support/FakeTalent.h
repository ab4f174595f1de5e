// A talent service for tests: a flat bonus per stat kind, statuses set by the test and
// collections recorded.
#pragma once

#include <map>
#include <vector>

#include "app/ITalent.h"

namespace testing_support {

/// Bound as game::ITalent in a test's service core. GetTalentValue answers the base value (cut
/// to a whole number) plus `bonus` of the kind. CheckTalent answers `statuses` (Locked for any
/// other id); CollectTalent records the id and, unless `refuse` is set, makes it Collected.
/// MaxNormalTalent and MaxLegendTalent answer `maxNormal` and `maxLegend`.
class FakeTalent final : public game::ITalent {
 public:
  std::map<game::cfg::Game::StatsType, int> bonus;
  std::map<int, game::TalentStatus> statuses;
  std::vector<int> collected;
  bool refuse = false;
  int maxNormal = 0;
  int maxLegend = 0;

  int GetTalentValue(game::cfg::Game::StatsType type, float base) override {
    return static_cast<int>(base) + bonus[type];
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
