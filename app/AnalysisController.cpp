#include "app/AnalysisController.h"

#include "app/NotAvailable.h"

namespace game {

void AnalysisController::Awake() {}

engine::Task<void> AnalysisController::Start() {
  LogNotAvailable("the analytics SDK");
  co_return;
}

void AnalysisController::TutorialEvent(const std::string& placeID) {
  LogNotAvailable("the tutorial event " + placeID);
}

}  // namespace game
