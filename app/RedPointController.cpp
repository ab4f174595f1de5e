#include "app/RedPointController.h"

#include "app/NotAvailable.h"

namespace game {

void RedPointController::Awake() {}

engine::Task<void> RedPointController::Start() {
  LogNotAvailable("the notification-dot tree");
  co_return;
}

}  // namespace game
