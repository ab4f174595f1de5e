#include "app/DailyController.h"

#include "app/NotAvailable.h"

namespace game {

void DailyController::Awake() {}

engine::Task<void> DailyController::Start() {
  LogNotAvailable("the daily sign-in");
  co_return;
}

bool DailyController::TodayCanCollect() {
  LogNotAvailable("the daily sign-in reward");
  return false;
}

}  // namespace game
