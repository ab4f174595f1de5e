// A stand-in of the add-coin and unlock-door windows an event option opens.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
}

namespace game {

class EventButton;
class VariableBinder;

/// Opened by an event option (EventButton) with the option as its one argument: the add-coin
/// window when the option needs up to 20 gold more than the player holds, the unlock-door window
/// for a key option without a key. The rewarded ad and the diamond payment that grant them are
/// not available yet: the window's grant button logs so, and Grant is where their success is to
/// land. The add-coin grant gives 20 gold (to the held gold, else as a pile on the first free
/// cell, else the option plays unpaid); the unlock grant lets the option play as if a key was
/// given. Closing without a grant changes nothing: the option can be pressed again.
/// TODO(reward-ad popups): the window classes UIADAddCoin and UIADUnlockDoor replace this.
class EventGrantStandIn final : public CUIBehaviour {
 public:
  enum class Kind { AddCoin, UnlockDoor };
  static constexpr const char* kAddCoinPath = "Prefabs/UI/UIADAddCoin.prefab";
  static constexpr const char* kUnlockDoorPath = "Prefabs/UI/UIADUnlockDoor.prefab";

  explicit EventGrantStandIn(Kind kind);
  std::string UIName() const override;
  void Bind(VariableBinder& b) override;

  /// Opens the window of that kind for the option; false (logged) without a window manager.
  static bool OpenFor(Kind kind, EventButton* option);

  /// The ad's (or the diamonds') success: the grant, once, then the window closes.
  void Grant();

  Kind kind;
  /// The option the window was opened for; null when the open message named none.
  engine::Ref<EventButton> option;
  /// Whether the player held gold when the window opened (add coin).
  bool heldGold = false;
  bool granted = false;

  engine::Ref<engine::Button> m_BtnGrant;
  engine::Ref<engine::Button> m_BtnClose;

 protected:
  void DoAwake() override;
};

}  // namespace game
