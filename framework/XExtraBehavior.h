// A UI kit window behaviour that shows, hides and closes its own window.
#pragma once

#include "engine/uikit/ScriptBehaviour.h"

namespace game {

/// For windows opened through the queue or the stack of the window manager (or any window whose
/// behaviour is not a CUIBehaviour). Show and Hide act on the window's UI kit entity when it has
/// one; Close asks the window manager to close the window by its root object's id.
class XExtraBehavior : public engine::ScriptBehaviour {
 public:
  void Show();
  void Hide();
  virtual void Close();
};

}  // namespace game
