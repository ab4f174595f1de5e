// A quest service for tests: counts what the game reports and answers nothing finished.
#pragma once

#include <vector>

#include "app/IQuest.h"

namespace testing_support {

/// Bound as game::IQuest in a test's service core; each report is counted, each query answers
/// no progress, and nothing is ever finished or paid.
class FakeQuest : public game::IQuest {
 public:
  int combats = 0, bosses = 0, levelSuccesses = 0, levelsCompleted = 0, talents = 0, newDays = 0;
  std::vector<int> seconds;

  void AddGameTime(int s) override { seconds.push_back(s); }
  int32_t GetQuestProg(game::cfg::Game::QuestType) override { return 0; }
  void Claim(game::cfg::Game::QuestType) override {}
  bool IsClaim(game::cfg::Game::QuestType) override { return false; }
  int32_t CompleteTasksCount() const override { return 0; }
  void NextDay() override { ++newDays; }
  std::vector<game::cfg::Game::DRQuest> GetAllQuest() override { return {}; }
  int32_t GetQuestStatus(int32_t) override { return 0; }
  int32_t GetQuestValue(int32_t) override { return 0; }
  void CollectQuest(int32_t) override {}
  void AddQuestTalent() override { ++talents; }
  void AddQuestCombat() override { ++combats; }
  void AddQuestLevelCompleted() override { ++levelsCompleted; }
  void AddQuestBoss() override { ++bosses; }
  void AddQuestLevelSuccess() override { ++levelSuccesses; }
};

}  // namespace testing_support
