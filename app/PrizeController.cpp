#include "app/PrizeController.h"

#include "app/NotAvailable.h"

namespace game {

void PrizeController::Awake() { LogNotAvailable("the prize file"); }

engine::Task<void> PrizeController::Start() { co_return; }

bool PrizeController::IsSkinUnlock(const std::string& key) {
  LogNotAvailable("the prize skin " + key);
  return false;
}

int PrizeController::GetPrizeAmount() {
  LogNotAvailable("prize tokens");
  return 0;
}

}  // namespace game
