// The energy window: two action points for a rewarded ad or 5 diamonds.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace game {

class CommonContentAd;
class IAnalysis;
class IApp;
class UseDiamondButton;
class VariableBinder;

/// Opened when the player's action points fall short while ad refills are left. The rewarded ad
/// "Add_Energy" or 5 diamonds refill the action points (Player::AdFillAPSuc); No declines.
/// `completion` is true after a refill and false after No; it stays empty while the window is
/// open. Blocks item clicks while open.
class UIADEnergy final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADEnergy.prefab";
  static constexpr const char* kPlacement = "Add_Energy";
  std::string UIName() const override { return "UIADEnergy"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  void OnAdSuccess();
  void OnDiamondSuccess();

  std::optional<bool> completion;

  engine::Ref<CommonContentAd> m_Content;
  engine::Ref<UseDiamondButton> m_BtnDA;

 protected:
  void DoStart() override;
  void DoDestroy() override;

 private:
  void Refill();

  IAnalysis* _analysis = nullptr;
  IApp* _app = nullptr;
};

}  // namespace game
