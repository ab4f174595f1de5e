// The quest service: daily quests fed by what happens in a run, and the ad-ticket tasks.
#pragma once

#include <cstdint>
#include <vector>

#include "app/DRQuest.h"
#include "app/TableEnums.h"

namespace game {

/// Two families of daily goals, reset when a new local day begins: daily quests (rows of the
/// quest table, collected for diamonds) and ad-ticket tasks (one per task kind, claimed in the
/// ad-ticket window, which grants the tickets). Reached through the service core.
class IQuest {
 public:
  virtual ~IQuest() = default;
  /// Whole seconds of play for the play-time task; a negative amount is ignored.
  virtual void AddGameTime(int seconds) = 0;
  /// The progress of a task kind (ads watched, seconds played); 0 for any other kind.
  virtual int32_t GetQuestProg(cfg::Game::QuestType questType) = 0;
  /// Marks a task claimed today. It grants nothing and does not check that it was finished.
  virtual void Claim(cfg::Game::QuestType questType) = 0;
  virtual bool IsClaim(cfg::Game::QuestType questType) = 0;
  /// How many tasks are finished and not claimed.
  virtual int32_t CompleteTasksCount() const = 0;
  /// Runs the day check again (the developer window's next day).
  virtual void NextDay() = 0;
  /// The quest table's rows in table order.
  virtual std::vector<cfg::Game::DRQuest> GetAllQuest() = 0;
  /// 0 in progress, 1 finished and not collected, 2 collected.
  virtual int32_t GetQuestStatus(int32_t id) = 0;
  virtual int32_t GetQuestValue(int32_t id) = 0;
  /// Pays a finished quest's diamonds once; any other status pays nothing.
  virtual void CollectQuest(int32_t id) = 0;
  /// Quest 1: a talent was collected.
  virtual void AddQuestTalent() = 0;
  /// Quest 2: a battle was fought.
  virtual void AddQuestCombat() = 0;
  /// Quest 3: the end-of-run window opened.
  virtual void AddQuestLevelCompleted() = 0;
  /// Quest 4: an enemy died on a boss floor.
  virtual void AddQuestBoss() = 0;
  /// Quest 5: an enemy died on the boss floor of floor 9.
  virtual void AddQuestLevelSuccess() = 0;
};

}  // namespace game
