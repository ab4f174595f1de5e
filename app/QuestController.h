// The game service behind IQuest: the daily quests and the ad-ticket tasks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/IController.h"
#include "app/IQuest.h"
#include "engine/service/EventSubscription.h"

namespace engine {
class Injector;
}

namespace game {

class IApp;
class IRedPoint;
class ITable;
struct ADEvent;

/// Game service 6 of the bootstrap. Progress is kept in the default save file, written at each
/// change: "QUEST_KEY_<id>" and "QUEST_COLLECTED_<id>" per daily quest, "QUEST_<kind + 1>" and
/// "QUEST_<kind + 1>_1" (claimed) per task kind, and "REFRESH_KEY", the app clock of the last
/// reset. The day is checked at start and on NextDay only: a session past midnight keeps the old
/// day's goals. Keeps the dots "daily_quest" (finished, uncollected quests) and "main_quest"
/// (finished, unclaimed tasks). Counts every granted rewarded ad ("ADEvent" GIVEN, also one an
/// ad ticket stood in for). Owned by the service core.
class QuestController final : public IQuest, public IController {
 public:
  static constexpr const char* REFRESH_KEY = "REFRESH_KEY";
  static constexpr const char* QUEST_PREFIX = "QUEST_";
  static constexpr const char* QUEST_KEY_PREFIX = "QUEST_KEY_";
  static constexpr const char* QUEST_KEY_COLLECTED_PREFIX = "QUEST_COLLECTED_";
  static constexpr const char* DAILY_QUEST_RED_POINT = "daily_quest";
  static constexpr const char* MAIN_QUEST_RED_POINT = "main_quest";

  void Inject(engine::Injector& in);
  /// Subscribes to "ADEvent".
  void Awake() override;
  /// The day check; done at once.
  engine::Task<void> Start() override;

  void AddGameTime(int seconds) override;
  int32_t GetQuestProg(cfg::Game::QuestType questType) override;
  void Claim(cfg::Game::QuestType questType) override;
  bool IsClaim(cfg::Game::QuestType questType) override;
  int32_t CompleteTasksCount() const override { return static_cast<int32_t>(_completeType.size()); }
  void NextDay() override;
  std::vector<cfg::Game::DRQuest> GetAllQuest() override;
  int32_t GetQuestStatus(int32_t id) override;
  int32_t GetQuestValue(int32_t id) override;
  void CollectQuest(int32_t id) override;
  void AddQuestTalent() override { AddQuest(1); }
  void AddQuestCombat() override { AddQuest(2); }
  void AddQuestLevelCompleted() override { AddQuest(3); }
  void AddQuestBoss() override { AddQuest(4); }
  void AddQuestLevelSuccess() override { AddQuest(5); }

 private:
  void DayCheck();
  void AddQuest(int32_t id);
  void OnAd(const ADEvent& e);
  void CheckTask(cfg::Game::QuestType kind);
  void RecountDailyQuest();
  void SetDot(const char* key, int32_t count);
  const std::vector<cfg::Game::DRQuest>& Quests() const;

  ITable* _table = nullptr;
  IRedPoint* _redPoint = nullptr;
  IApp* _app = nullptr;
  std::vector<cfg::Game::QuestType> _completeType;
  engine::EventSubscription _adEvent;
};

}  // namespace game
