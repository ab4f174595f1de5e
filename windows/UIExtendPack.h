// The pack-extension window: one more backpack cell for a rewarded ad or 15 diamonds.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace game {

class CommonContentAd;
class IAnalysis;
class IApp;
class UseDiamondButton;
class VariableBinder;

/// Opened by name with one integer: 0 when the run director offers the extension as the
/// reorganisation finishes, 1 when a level-up offers one more cell than it grants. The rewarded
/// ad "Add_Space" or 15 diamonds grant one cell: the run director's PopExtendPackPanelTimes falls
/// by one, and the cell starts an extension sequence (GameManager::StartExtendPackOnFinish)
/// unless a running level-up sequence has a choice made already, which then gets the cell
/// (LevelUpManager::ChangeSpaces). The diamond payment closes the window too. No declines:
/// offered from the finish, the run director goes on finishing (FinishReorganizeButton2).
/// Blocks item clicks while open.
class UIExtendPack final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIExtendPack.prefab";
  static constexpr const char* kPlacement = "Add_Space";
  std::string UIName() const override { return "UIExtendPack"; }

  UIExtendPack();
  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  void OnAdSuccess();
  void OnDiamondSuccess();
  void OnNoClick();

  bool isFromFinish() const { return _isFromFinish; }

  engine::Ref<CommonContentAd> m_Content;
  engine::Ref<UseDiamondButton> m_BtnDA;

 protected:
  void DoStart() override;
  void DoDestroy() override;

 private:
  void Grant(int cells);

  IApp* _app = nullptr;
  IAnalysis* _analysis = nullptr;
  // Opened from the finish button (the open message's 0); a window opened without one is too.
  bool _isFromFinish = true;
  bool _answered = false;
};

}  // namespace game
