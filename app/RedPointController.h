// The game service behind IRedPoint, not built yet: the notification dots.
#pragma once

#include "app/IController.h"
#include "app/IRedPoint.h"

namespace game {

/// Game service 4 of the bootstrap. Bound, created and started like the others, with the
/// least behaviour: it logs that the notification dots are not available yet where it would act.
/// Owned by the service core.
class RedPointController final : public IRedPoint, public IController {
 public:
  void Awake() override;
  engine::Task<void> Start() override;
};

}  // namespace game
