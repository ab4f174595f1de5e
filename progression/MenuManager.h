// The title screen of the main-menu scene: as far as a run that ends comes back to it.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// One per visit of the "MainMenu" scene, on a root object of that scene; it dies with the
/// scene. The run director's new-game task waits for it after leaving a run and starts the new
/// run through it. Main thread only.
/// TODO(title screen): the title's start (its music, buttons and services), LoadGame and the
/// resume of a saved run come with the title screen's own work.
class MenuManager : public engine::Component {
 public:
  /// Starts a new run without asking: the save of slot 0 goes, the run settings are set for a
  /// new run with the tutorial in the lowest free slot, and the main-menu window opens on the
  /// first character and costume.
  void LoadNewGame();
};

}  // namespace game
