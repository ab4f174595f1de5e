// The game service behind IQuest, not built yet: the daily quests.
#pragma once

#include "app/IController.h"
#include "app/IQuest.h"

namespace game {

/// Game service 6 of the bootstrap. Bound, created and started like the others, with the
/// least behaviour: it logs that the daily quests are not available yet where it would act. Owned
/// by the service core.
class QuestController final : public IQuest, public IController {
 public:
  void Awake() override;
  engine::Task<void> Start() override;
  void AddQuestCombat() override;
  void AddQuestBoss() override;
  void AddQuestLevelSuccess() override;
};

}  // namespace game
