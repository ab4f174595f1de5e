// The game service behind IGuide, not built yet: the guide overlays.
#pragma once

#include "app/IController.h"
#include "app/IGuide.h"

namespace game {

/// Game service 2 of the bootstrap. Bound, created and started like the others, with the
/// least behaviour: it logs that the guide overlays are not available yet where it would act. Owned
/// by the service core.
class GuideController final : public IGuide, public IController {
 public:
  void Awake() override;
  engine::Task<void> Start() override;
};

}  // namespace game
