/*
 * Enters the game state without holding up the procedure switch: OnEnter detaches the load routine
 * and returns, and the battle is made only once the scene has loaded.
 */
#include "app/GameProcedure.h"

#include <stdexcept>
#include <utility>

#include "app/IApp.h"
#include "app/ProcedureConst.h"
#include "engine/core/Log.h"

namespace game {

engine::Task<void> GameProcedure::OnEnter(engine::ProcedureMachine&) {
  engine::Log::Info("GameProcedure");
  Enter().Forget();
  co_return;
}

engine::Task<void> GameProcedure::Enter() {
  if (!_app) throw std::runtime_error("GameProcedure: no app service to load the game with");
  std::weak_ptr<int> alive = Alive();
  IApp* app = _app;
  engine::Task<void> load = app->LoadScene(ProcedureConst::Game);
  co_await std::move(load);
  // The state may be destroyed during the load; _battle must not be touched then.
  if (alive.expired()) co_return;
  _battle = Battle::CreateBattle();
}

}  // namespace game
