// The diamond window of the menu and the shop: 5 diamonds for a rewarded ad.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Label;
class Transform;
}  // namespace engine

namespace game {

class CommonContentAd;
class IAnalysis;
class IApp;
class VariableBinder;

/// Opened by name from the main menu and the shop. The rewarded ad "Evolution" gives 5 diamonds
/// (reported as a gain "watch_ad"), counts the day's ad (IApp::UseAdToAddDiamond) and announces
/// "x5". It shows "Remaining today:{0}" with the ads left today, never below 0 (the offer stays
/// open past the count, as the app service allows), and turns its light a full turn every 5 s
/// for as long as it is open. No closes it.
class UIADAddDiamond final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADAddDiamond.prefab";
  std::string UIName() const override { return "UIADAddDiamond"; }
  /// Diamonds for one ad, and ads a day.
  static constexpr int kDiamonds = 5;
  static constexpr int kAdsADay = 5;

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  void OnAdSuccess();

  engine::Ref<CommonContentAd> m_Content;
  engine::Ref<engine::Transform> m_light;
  engine::Ref<engine::Label> m_TxtTimes;

 protected:
  void DoStart() override;
  void DoDestroy() override;

 private:
  IApp* _app = nullptr;
  IAnalysis* _analysis = nullptr;
  std::optional<engine::Tween> _tweener;
  bool _granted = false;
};

}  // namespace game
