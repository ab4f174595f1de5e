// A talent service for tests: a flat bonus per stat kind.
#pragma once

#include <map>

#include "app/ITalent.h"

namespace testing_support {

/// GetTalentValue answers the base value (cut to a whole number) plus `bonus` of the kind.
class FakeTalent final : public game::ITalent {
 public:
  std::map<game::cfg::Game::StatsType, int> bonus;
  int GetTalentValue(game::cfg::Game::StatsType type, float base) override {
    return static_cast<int>(base) + bonus[type];
  }
};

}  // namespace testing_support
