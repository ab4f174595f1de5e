// The item description layer: the description window placed under a parent the caller names (the
// wheel mini-game's box while that game is on screen).
#pragma once

#include <string>

#include "windows/StoreDescriptionWindow.h"

namespace engine {
class Transform;
}

namespace game {

class ItemMovement;

/// Like UIStoreDescription, but opened under the parent given to the first ShowDescription; at
/// most one instance exists, and its static reference is cleared when it is destroyed and with
/// each Engine.
class UIStoreDescriptionLayer final : public StoreDescriptionWindow {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIStoreDescriptionLayer.prefab";
  std::string UIName() const override { return "UIStoreDescriptionLayer"; }

  /// The item whose description shows; null when no layer is open.
  static ItemMovement* CurrentItem();
  /// As UIStoreDescription::ShowDescription; a layer opened by this call hangs under `parent`
  /// (the window root when `parent` is null). The tutorial text stays as it is.
  static bool ShowDescription(ItemMovement* item, engine::Transform* parent);
  /// Hides the description of the open layer, if any; the layer stays open.
  static void HideDescription();
  /// Closes the open layer, if any (the wheel's end); the next ShowDescription opens a new one.
  static void CloseDescription();

 protected:
  void DoDestroy() override;
};

}  // namespace game
