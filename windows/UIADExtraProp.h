// The reward window that lets one more offered item be taken, for an ad.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace game {

class CommonContentAd;
class VariableBinder;

/// Opened by name by the item handling when the player drags an offered item and no more may be
/// taken (GameManager::OpenExtraItemWindow). It blocks item clicks from its start to its
/// destruction. The rewarded ad "Add_Item" grants one more item: the window closes, the run
/// director's extra-item chance goes down by one and one more offered item may be taken. No
/// closes and grants nothing.
class UIADExtraProp : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADExtraProp.prefab";
  static constexpr const char* kPlacement = "Add_Item";
  std::string UIName() const override { return "UIADExtraProp"; }

  void Bind(VariableBinder& b) override;

  /// The reward (the ad's, or the relic window's diamonds): one more item, once.
  void OnAdSuccess();

  engine::Ref<CommonContentAd> m_Content;

 protected:
  void DoStart() override;
  void DoDestroy() override;

 private:
  bool _granted = false;
};

}  // namespace game
