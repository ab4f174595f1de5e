// The game service behind IDaily, not built yet: the daily sign-in.
#pragma once

#include "app/IController.h"
#include "app/IDaily.h"

namespace game {

/// Game service 5 of the bootstrap. Bound, created and started like the others, with the
/// least behaviour: it logs that the daily sign-in are not available yet where it would act. Owned
/// by the service core.
class DailyController final : public IDaily, public IController {
 public:
  void Awake() override;
  engine::Task<void> Start() override;
  /// Not built yet: no reward can be collected.
  bool TodayCanCollect() override;
};

}  // namespace game
