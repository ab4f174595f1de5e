#include "app/MainMenuProcedure.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/IApp.h"
#include "app/IRunSettings.h"
#include "app/Loading.h"
#include "app/ProcedureConst.h"
#include "engine/core/Log.h"
#include "engine/service/ProcedureMachine.h"

namespace game {

engine::Task<void> MainMenuProcedure::OnEnter(engine::ProcedureMachine& machine) {
  // Nothing waits for the load: a change asked for meanwhile is not held back by it. A scene
  // that fails to load ends the routine, logged, with the loading screen still shown.
  Enter(machine.PreviousName()).Forget();
  co_return;
}

engine::Task<void> MainMenuProcedure::Enter(std::string previous) {
  engine::Log::Info("Mainmenu -------------> " + previous);
  if (!_app) throw std::runtime_error("MainMenuProcedure: no app service to load the menu with");
  std::weak_ptr<int> alive = Alive();
  IApp* app = _app;
  // A named task, not a temporary, so that nothing made for the call spans the wait.
  engine::Task<void> load = app->LoadScene(ProcedureConst::MainMenu);
  co_await std::move(load);
  if (alive.expired()) co_return;
  _mainMenu = MainMenu::CreateMainMenu();
  Loading::Hide();
  const IRunSettings* settings = IRunSettings::Registered();
  if (previous == ProcedureConst::Game && settings && settings->DoUITutorial())
    _app->CheckReturnPrompts();
}

}  // namespace game
