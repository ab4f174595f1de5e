// The loading screen: a full-screen object shown while a playing scene loads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// One per process, on a root object of the first scene that survives every scene load. Hidden
/// at its first frame; the app service's scene load shows it, the main-menu procedure hides it
/// after the menu scene has loaded, and the game scene's own managers hide it there.
class Loading final : public engine::Component {
 public:
  /// The loading screen; null before it is created and after it is destroyed.
  static Loading* Inst();
  /// Activate and deactivate the loading screen's object; nothing happens while there is none.
  static void Show();
  static void Hide();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace game
