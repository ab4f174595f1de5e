// The game service behind IRewardAnimUI, not built yet: the reward fly-in animation.
#pragma once

#include "app/IController.h"
#include "app/IRewardAnimUI.h"

namespace game {

/// Game service 9 of the bootstrap. Bound, created and started like the others, with the
/// least behaviour: it logs that the reward fly-in animation are not available yet where it would
/// act. Owned by the service core.
class RewardAnimUIController final : public IRewardAnimUI, public IController {
 public:
  void Awake() override;
  engine::Task<void> Start() override;
};

}  // namespace game
