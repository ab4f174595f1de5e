// The title screen of the main-menu scene: starting a new run, and resuming a saved one through
// the slot menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
}  // namespace engine

namespace game {

/// One per visit of the "MainMenu" scene, on a root object of that scene; it dies with the
/// scene. The run director's new-game task waits for it after leaving a run and starts the new
/// run through it; the title's load button opens the slot menu through it. Main thread only.
/// TODO(title screen): the title's start (its music, the other buttons and their services) and
/// LoadGame, which asks before it continues or replaces slot 0, come with the title's own work.
class MenuManager : public engine::Component {
 public:
  /// Starts a new run without asking: the save of slot 0 goes, the run settings are set for a
  /// new run with the tutorial in the lowest free slot, and the main-menu window opens on the
  /// first character and costume.
  void LoadNewGame();
  /// The title's load button: opens the slot menu (window "UISave") and fades the title out.
  void OpenSaveMenuManager();
  /// Fades the title back in, as a window that covered it closes.
  void FadeIn();
  /// Resumes the slot the run settings name (`saveNumber`): the settings are set for a resume and
  /// the game scene loads it. Without run settings nothing changes (the game would start a new
  /// run instead), logged. The slot menu's rows call it too, so it needs no title.
  static void LoadGameAndContinueSave();
  /// Whether slot 0 has a run save.
  static bool ExistSaveGame();

  void Describe(engine::FieldVisitor& v) override;

  /// The title's group, faded out while a window covers the title.
  engine::Ref<engine::CanvasGroup> canvasGroup;

 private:
  void FadeTo(float alpha, float seconds);
};

}  // namespace game
