// The flying gift's reward window: gold for a rewarded ad.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Label;
}

namespace game {

class CommonContentAd;
class VariableBinder;

/// Opened by the drifting gift (FlyGiftWidget) when it is tapped. The rewarded ad "Fly_Pack" gives
/// `amount` gold (GameManager::ChangeGold); No closes without a grant. Shows "x {0}" with the
/// amount, blocks item clicks while open, and sends the gift on its next crossing when it goes.
class UIADFlyGift final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADFlyGift.prefab";
  static constexpr const char* kPlacement = "Fly_Pack";
  std::string UIName() const override { return "UIADFlyGift"; }

  void Bind(VariableBinder& b) override;

  void OnAdSuccess();

  engine::Ref<CommonContentAd> m_Content;
  engine::Ref<engine::Label> m_Text;
  int amount = 50;
  bool granted = false;

 protected:
  void DoStart() override;
  void DoDestroy() override;
};

}  // namespace game
