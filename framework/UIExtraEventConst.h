// The names of the messages the window manager sends when it shows or hides a window.
#pragma once

namespace game {

/// The UI kit itself sends "OnOpenUIMessage" (engine::UIKit::kOpenMessage) when a window opens.
struct UIExtraEventConst {
  static constexpr const char* ShowUI = "OnShowUIMessage";
  static constexpr const char* HideUI = "OnHideUIMessage";
};

}  // namespace game
