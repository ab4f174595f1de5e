// The key window: an event option that needs a key plays without one, for an ad or 30 diamonds.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace game {

class CommonContentAd;
class EventButton;
class IAnalysis;
class IApp;
class UseDiamondButton;
class VariableBinder;

/// Opened (Offer) by an event option that needs only a key when the player holds none, with the
/// option. The rewarded ad "Temporary_Key" or 30 diamonds take the option without a sacrifice:
/// its `sacrificedItem` is cleared, `sacrificeAccepted` set and the option played
/// (EventButton::DirectPerfromEffect without gold); the diamond payment closes the window too.
/// No closes without a grant: the option can be pressed again. Blocks item clicks while open.
class UIADUnlockDoor final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADUnlockDoor.prefab";
  static constexpr const char* kPlacement = "Temporary_Key";
  std::string UIName() const override { return "UIADUnlockDoor"; }

  UIADUnlockDoor();
  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// Opens the window for the option; false (logged) without a window manager.
  static bool Offer(EventButton* option);

  void OnAdSuccess();
  void OnDiamondSuccess();

  /// The option it was opened for; null when the open message named none.
  engine::Ref<EventButton> eventButton() const { return _eventButton; }
  bool granted = false;

  engine::Ref<CommonContentAd> m_Content;
  engine::Ref<UseDiamondButton> m_BtnDA;

 protected:
  void DoStart() override;
  void DoDestroy() override;

 private:
  void Unlock();

  engine::Ref<EventButton> _eventButton;
  IAnalysis* _analysis = nullptr;
  IApp* _app = nullptr;
};

}  // namespace game
