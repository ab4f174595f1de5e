#include "app/QuestController.h"

#include "app/NotAvailable.h"

namespace game {

void QuestController::Awake() {}

engine::Task<void> QuestController::Start() {
  LogNotAvailable("the quest day check");
  co_return;
}

void QuestController::AddQuestCombat() { LogNotAvailable("the combat quest"); }

void QuestController::AddQuestBoss() { LogNotAvailable("the boss quest"); }

void QuestController::AddQuestLevelSuccess() { LogNotAvailable("the level quest"); }

}  // namespace game
