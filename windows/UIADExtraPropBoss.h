// The reward window that lets one more offered relic be taken, for an ad or for diamonds.
#pragma once

#include <string>

#include "windows/UIADExtraProp.h"

namespace game {

class UseDiamondButton;

/// UIADExtraProp for a relic: the same blocking, ad and reward, plus 20 diamonds for the same
/// reward (the payment closes the window).
class UIADExtraPropBoss final : public UIADExtraProp {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADExtraPropBoss.prefab";
  std::string UIName() const override { return "UIADExtraPropBoss"; }

  void Bind(VariableBinder& b) override;

  engine::Ref<UseDiamondButton> m_BtnDA;

 protected:
  void DoStart() override;
};

}  // namespace game
