// The names of the procedure states, which are also the names of their scenes.
#pragma once

namespace game {

struct ProcedureConst {
  static constexpr const char* Boot = "Boot";
  static constexpr const char* MainMenu = "MainMenu";
  static constexpr const char* Game = "Game";
};

}  // namespace game
