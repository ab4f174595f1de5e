// The game service behind IPrize, not built yet: the prize tokens.
#pragma once

#include <string>

#include "app/IController.h"
#include "app/IPrize.h"

namespace game {

/// Game service 11 of the bootstrap. Bound, created and started like the others, with the
/// least behaviour: it logs that the prize tokens are not available yet where it would act. Owned
/// by the service core.
class PrizeController final : public IPrize, public IController {
 public:
  void Awake() override;
  engine::Task<void> Start() override;
  /// Not built yet: nothing is unlocked and no token is held.
  bool IsSkinUnlock(const std::string& key) override;
  int GetPrizeAmount() override;
};

}  // namespace game
