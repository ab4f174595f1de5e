// The reward window that lets one more offered item be taken, for an ad.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
}

namespace game {

/// Opened by name by the item handling when the player drags an offered item and no more may be
/// taken (GameManager::OpenExtraItemWindow). It blocks item clicks from its start to its
/// destruction. Its reward grants one more item: the run director's extra-item chance goes down
/// by one and one more offered item may be taken; the window closes first.
///
/// A stand-in until the reward-ad popups exist: the ad button logs that rewarded ads are not
/// available yet and grants nothing; the close button declines. OnAdSuccess is what the ad
/// service's success will call.
class UIADExtraProp : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADExtraProp.prefab";
  std::string UIName() const override { return "UIADExtraProp"; }

  void Bind(VariableBinder& b) override;

  /// The watched ad's reward: closes the window, then grants the item.
  void OnAdSuccess();

  /// The ad part of the window: asks for the ad of "Add_Item".
  engine::Ref<engine::Button> m_BtnAd;
  /// Declines: closes and grants nothing.
  engine::Ref<engine::Button> m_BtnClose;

 protected:
  void DoAwake() override;
  void DoStart() override;
  void DoDestroy() override;

 private:
  void OnAdClick();
};

}  // namespace game
