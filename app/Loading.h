// The loading screen: a full-screen object shown while a playing scene loads.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// One per process, on a root object of the first scene that survives every scene load. Hidden
/// at its first frame; the app service's scene load shows it, the main-menu procedure hides it
/// after the menu scene has loaded, and the game scene's own managers hide it there. When a scene
/// can't be loaded it stays up with one line saying so in place of "Loading..." and a button back.
class Loading final : public engine::Component {
 public:
  /// The loading screen; null before it is created and after it is destroyed.
  static Loading* Inst();
  /// Activate and deactivate the loading screen's object; nothing happens while there is none.
  /// Showing it again puts "Loading..." back and hides the button.
  static void Show();
  static void Hide();
  /// Shows the loading screen with `line` in place of "Loading..." and its "Back" button, whose
  /// click hides the screen and calls `back`. False when there is no loading screen.
  static bool ShowProblem(const std::string& line, std::function<void()> back);
  /// The line shown now: "Loading..." or the problem.
  static std::string ShownLine();

  /// The Back button's click.
  void Back();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void SetLine(const std::string& line, bool withBack);
  std::function<void()> back_;
  std::string line_ = "Loading...";
};

}  // namespace game
