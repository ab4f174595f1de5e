// The diamond-shortage dialog: the player lacks diamonds for a payment and may go to the shop.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
}

namespace game {

class IApp;
class IUI;

/// Opened without arguments by every diamond payment that finds too few diamonds (by name from
/// below the window classes). While open it blocks item clicks. Yes opens the diamond shop and
/// closes; cancel closes.
class UIDiamondContext final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIDiamondContext.prefab";
  std::string UIName() const override { return "UIDiamondContext"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  void OnYesClick();

  engine::Ref<engine::Button> m_BtnCancel;
  engine::Ref<engine::Button> m_BtnYes;

 protected:
  void DoAwake() override;
  void DoDestroy() override;

 private:
  IApp* _app = nullptr;
  IUI* _ui = nullptr;
};

}  // namespace game
