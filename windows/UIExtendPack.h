// The pack-extension window, as a stand-in that declines every offer.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// On the root of the window template "Prefabs/UI/UIExtendPack.prefab", which the run director
/// opens by name when it offers to extend the backpack at the end of a loot period.
///
/// Extending the pack is not available yet: at its first frame the window logs so, closes and
/// answers as a refusal does, by letting the run director go on with its finish check
/// (GameManager::FinishReorganizeButton2). The window dies when the window manager closes it.
/// TODO(extend-pack issue): the real window (a CUIBehaviour with its price, the diamond and ad
/// answers through GameManager::StartExtendPackOnFinish).
class UIExtendPack : public engine::Component {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIExtendPack.prefab";

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
