// The game service behind ITalent, not built yet: the talents.
#pragma once

#include "app/IController.h"
#include "app/ITalent.h"

namespace game {

/// Game service 10 of the bootstrap. Bound, created and started like the others, with the
/// least behaviour: it logs that the talents are not available yet where it would act. Owned by the
/// service core.
class TalentController final : public ITalent, public IController {
 public:
  void Awake() override;
  engine::Task<void> Start() override;
  /// Not built yet: no talent is collected, so the base value, rounded half to even.
  int GetTalentValue(cfg::Game::StatsType statsType, float baseValue) override;
};

}  // namespace game
