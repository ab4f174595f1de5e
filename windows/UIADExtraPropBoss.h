// The reward window that lets one more offered relic be taken, for an ad or for diamonds.
#pragma once

#include <string>

#include "windows/UIADExtraProp.h"

namespace game {

/// UIADExtraProp for a relic on a boss floor: the same blocking, ad and reward, plus a diamond
/// button. A stand-in like its base: paying 20 diamonds logs that it is not available yet.
class UIADExtraPropBoss final : public UIADExtraProp {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADExtraPropBoss.prefab";
  std::string UIName() const override { return "UIADExtraPropBoss"; }

  void Bind(VariableBinder& b) override;

  engine::Ref<engine::Button> m_BtnDA;

 protected:
  void DoAwake() override;
};

}  // namespace game
