// The procedure state "MainMenu": loads the menu scene behind the loading screen.
#pragma once

#include <memory>
#include <string>

#include "app/BaseProcedure.h"
#include "app/MainMenu.h"

namespace game {

/// Entering it starts a routine that the machine does not wait for: it logs the state it came
/// from, loads the menu scene, makes a new MainMenu scope, hides the loading screen and, when it
/// came from "Game", runs the app service's return prompts without waiting.
class MainMenuProcedure final : public BaseProcedure {
 public:
  engine::Task<void> OnEnter(engine::ProcedureMachine& machine) override;
  const MainMenu* mainMenu() const { return _mainMenu.get(); }

 private:
  engine::Task<void> Enter(std::string previous);

  std::unique_ptr<MainMenu> _mainMenu;
};

}  // namespace game
