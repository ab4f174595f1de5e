// A quest service for tests: counts what the game reports and answers nothing finished.
#pragma once

#include <map>
#include <vector>

#include "app/IQuest.h"

namespace testing_support {

/// Bound as game::IQuest in a test's service core; each report is counted. The queries answer
/// what a test set: `quests` in order, `values` and `statuses` by quest id, `progress` by task
/// kind (0, and in progress, for the others). CollectQuest keeps the id in `collectedIds` and
/// marks it collected (status 2); Claim marks a task kind claimed. Nothing is paid.
class FakeQuest : public game::IQuest {
 public:
  using QuestType = game::cfg::Game::QuestType;
  int combats = 0, bosses = 0, levelSuccesses = 0, levelsCompleted = 0, talents = 0, newDays = 0;
  std::vector<int> seconds;
  std::vector<game::cfg::Game::DRQuest> quests;
  std::map<int32_t, int32_t> values, statuses;
  std::map<QuestType, int32_t> progress;
  std::map<QuestType, bool> claimed;
  std::vector<int32_t> collectedIds;

  void AddGameTime(int s) override { seconds.push_back(s); }
  int32_t GetQuestProg(QuestType kind) override { return progress[kind]; }
  void Claim(QuestType kind) override { claimed[kind] = true; }
  bool IsClaim(QuestType kind) override { return claimed[kind]; }
  int32_t CompleteTasksCount() const override { return 0; }
  void NextDay() override { ++newDays; }
  std::vector<game::cfg::Game::DRQuest> GetAllQuest() override { return quests; }
  int32_t GetQuestStatus(int32_t id) override { return statuses[id]; }
  int32_t GetQuestValue(int32_t id) override { return values[id]; }
  void CollectQuest(int32_t id) override {
    collectedIds.push_back(id);
    statuses[id] = 2;
  }
  void AddQuestTalent() override { ++talents; }
  void AddQuestCombat() override { ++combats; }
  void AddQuestLevelCompleted() override { ++levelsCompleted; }
  void AddQuestBoss() override { ++bosses; }
  void AddQuestLevelSuccess() override { ++levelSuccesses; }
};

}  // namespace testing_support
