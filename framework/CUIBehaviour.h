// The base of every window: its name, and closing, showing and hiding itself.
#pragma once

#include <string>

#include "framework/CBehaviour.h"

namespace game {

/// Opened by the window manager (IUI), which creates the behaviour, has the UI kit attach it to
/// the root of the window's template and closes it again; it lives as long as that root.
///
/// Every window class returns its class name from UIName ("UIShop") and, by convention, has
///   static constexpr const char* PrefabPath = "Prefabs/UI/UIShop.prefab";
/// which the window manager uses as its template name. A window that blocks item clicks while
/// open passes UIName to GameManager::SetBlockTrue when created and to SetBlockFalse when
/// destroyed.
class CUIBehaviour : public CBehaviour {
 public:
  virtual std::string UIName() const = 0;

  /// Asks the window manager to close this window (by its root object's instance id).
  void Close();
  /// Shows or hides the window through its UI kit entity.
  void Show();
  void Hide();
  /// On screens at least twice as tall as wide, makes room for a bottom banner: each direct
  /// child rect of the root that is stretched over the full height with a non-zero offset has
  /// its lower edge raised by 150 units; one anchored to the bottom moves up 150 units.
  void CheckShowBanner();

 protected:
  void OnCreate() override;
  void DoStart() override {}
};

}  // namespace game
