#include "app/GuideController.h"

#include "app/NotAvailable.h"

namespace game {

void GuideController::Awake() {}

engine::Task<void> GuideController::Start() {
  LogNotAvailable("the guide overlay");
  co_return;
}

}  // namespace game
