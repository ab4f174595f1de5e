// The procedure state "Game": loads the game scene behind the loading screen.
#pragma once

#include <memory>

#include "app/BaseProcedure.h"
#include "app/Battle.h"

namespace game {

/// Entering it logs "GameProcedure" and starts a routine that loads the game scene and makes a
/// new Battle scope. The loading screen stays shown: the game scene's own managers hide it.
class GameProcedure final : public BaseProcedure {
 public:
  engine::Task<void> OnEnter(engine::ProcedureMachine& machine) override;
  const Battle* battle() const { return _battle.get(); }

 private:
  engine::Task<void> Enter();

  std::unique_ptr<Battle> _battle;
};

}  // namespace game
