// What the run's analytics reports and the run-end window tell of the run being played.
#pragma once

#include <string>

namespace game {

class IApp;

/// The run director's floor, the character's enumeration name, the run variant's ID (0 for the
/// standard run, or without run settings) and the play time in whole seconds (0 without the app
/// service), read at the moment Now is called.
struct RunFacts {
  int floor = 0;
  std::string character;
  int runType = 0;
  int seconds = 0;

  static RunFacts Now(IApp* app);
};

}  // namespace game
