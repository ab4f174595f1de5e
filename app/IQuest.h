// The quest service: daily quests fed by what happens in a run.
#pragma once

#include "app/NotAvailable.h"

namespace game {

/// What the run director reports to the quest service, reached through the service core.
class IQuest {
 public:
  virtual ~IQuest() = default;
  /// A battle was fought.
  virtual void AddQuestCombat() = 0;
  /// An enemy died on a boss floor.
  virtual void AddQuestBoss() = 0;
  /// An enemy died on the boss floor of floor 9.
  virtual void AddQuestLevelSuccess() = 0;
  /// Whole seconds of play to count for the time quests.
  /// TODO(quests): pure once the quest service is built; until then nothing counts the time.
  virtual void AddGameTime(int seconds) {
    (void)seconds;
    LogNotAvailable("counting play time for quests");
  }
  /// A talent was collected.
  /// TODO(quests): pure once the quest service is built; until then nothing counts talents.
  virtual void AddQuestTalent() { LogNotAvailable("counting collected talents for quests"); }
  /// Starts a new quest day (the developer window's next day).
  /// TODO(quests): pure once the quest service is built; until then there is no quest day.
  virtual void NextDay() { LogNotAvailable("starting a new quest day"); }
};

}  // namespace game
