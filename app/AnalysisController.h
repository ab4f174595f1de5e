// The game service behind IAnalysis, not built yet: the analytics events.
#pragma once

#include <string>

#include "app/IAnalysis.h"
#include "app/IController.h"

namespace game {

/// Game service 7 of the bootstrap. Bound, created and started like the others, with the
/// least behaviour: it logs that the analytics events are not available yet where it would act.
/// Owned by the service core.
class AnalysisController final : public IAnalysis, public IController {
 public:
  void Awake() override;
  engine::Task<void> Start() override;
  void TutorialEvent(const std::string& placeID) override;
};

}  // namespace game
