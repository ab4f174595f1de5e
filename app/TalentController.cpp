#include "app/TalentController.h"

#include "app/NotAvailable.h"
#include "engine/core/Numbers.h"

namespace game {

void TalentController::Awake() {}

engine::Task<void> TalentController::Start() {
  LogNotAvailable("the talent floors");
  co_return;
}

int TalentController::GetTalentValue(cfg::Game::StatsType, float baseValue) {
  LogNotAvailable("talent bonuses");
  return engine::RoundToEven(baseValue);
}

}  // namespace game
