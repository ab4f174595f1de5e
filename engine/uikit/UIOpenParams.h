// What the UI kit needs to open one window.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/uikit/ScriptBehaviour.h"

namespace engine {

class Transform;

/// Move-only because it carries the window's behaviour, which the opened window's host takes.
struct UIOpenParams {
  /// The template name, routed to a load path by the kit's router ("Prefabs/UI/UIShop.prefab").
  std::string name;
  /// Put a full-screen image of maskColor behind the window.
  bool useMask = false;
  /// A tap on the mask closes the window (only with a mask).
  bool closeByMask = false;
  Color maskColor = Color::Black();
  /// Where the window goes; the kit's canvas when null.
  Transform* parent = nullptr;
  /// Attached to the window root's ScriptHost; may be null (a window without a script, or one
  /// whose behaviour is attached later).
  std::unique_ptr<ScriptBehaviour> behaviour;
};

}  // namespace engine
