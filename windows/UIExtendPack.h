// The pack-extension window, as a stand-in that declines every offer.
#pragma once

#include <string>

#include "framework/CUIBehaviour.h"

namespace game {

/// Opened by name through the window manager with one integer: 0 when the run director offers
/// the extension at the end of a loot period, 1 when a level-up offers paid space.
///
/// Extending the pack is not available yet: at its first frame the window logs so, closes and
/// answers as a refusal does. Offered from the finish, the refusal lets the run director go on
/// with its finish check (GameManager::FinishReorganizeButton2); offered by a level-up, nothing
/// more happens. The window dies when the window manager closes it.
/// TODO(extend-pack issue): the real window (its price, the diamond and ad answers through
/// GameManager::StartExtendPackOnFinish).
class UIExtendPack final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIExtendPack.prefab";
  std::string UIName() const override { return "UIExtendPack"; }

  UIExtendPack();

 protected:
  void DoStart() override;

 private:
  // Opened from the finish button (the open message's 0); a window opened without one is too.
  bool _fromFinish = true;
};

}  // namespace game
