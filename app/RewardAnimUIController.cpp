#include "app/RewardAnimUIController.h"

#include "app/NotAvailable.h"

namespace game {

void RewardAnimUIController::Awake() {}

engine::Task<void> RewardAnimUIController::Start() {
  LogNotAvailable("the reward fly-in");
  co_return;
}

}  // namespace game
