// The item description window under the game's secondary canvas: the first tap on an item shows
// its card, the next tap on the same item lets the caller act on it.
#pragma once

#include <string>

#include "windows/StoreDescriptionWindow.h"

namespace game {

class ItemMovement;

/// Opened by the first ShowDescription and kept open for the scene; its root hangs under the
/// object tagged "SecondaryCanvas" and dies with it. At most one instance exists; the static
/// reference is cleared when it is destroyed (and with each Engine), so the next ShowDescription
/// opens a new one.
class UIStoreDescription final : public StoreDescriptionWindow {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIStoreDescription.prefab";
  std::string UIName() const override { return "UIStoreDescription"; }

  /// The item whose description shows; null when no window is open.
  static ItemMovement* CurrentItem();
  /// Opens the window when none is open and shows the item's description. True when it already
  /// showed this item (the caller then acts on it), false when it was just shown or the window
  /// could not be opened (logged). Hides the run director's tutorial text as the tutorial moves
  /// to its first description.
  static bool ShowDescription(ItemMovement* item);
  /// Hides the description of the open window, if any; the window stays open.
  static void HideDescription();

 protected:
  void DoDestroy() override;
};

}  // namespace game
