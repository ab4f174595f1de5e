// The host window of the save slot menu.
#pragma once

#include <string>

#include "framework/CUIBehaviour.h"

namespace game {

/// Opened by the title screen; its template holds the save slot menu (SaveMenuManager), which
/// closes the window by name once its box has gone. The window itself only has its name.
class UISave final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UISave.prefab";
  std::string UIName() const override { return "UISave"; }
};

}  // namespace game
