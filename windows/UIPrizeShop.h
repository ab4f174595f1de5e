// The prize-token shop: tokens for 100 diamonds, or one token for an ad once an hour.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/service/EventSubscription.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class IAD;
class IAnalysis;
class IApp;
class IPrize;
class ShopItem;

/// Opened by the currency bar and the prize package window (one boxed true, not read). Its one
/// entry sells 5 to 8 tokens for 100 diamonds (too few opens the diamond-shortage dialog); each
/// purchase draws the next amount. The ad button shows the rewarded ad "Puzzle" (an ad ticket
/// stands in for it when the player holds one); its reward is one token, after which the button
/// waits an hour: the time of the last ad reward is kept in the engine preference
/// "DB_KEY_AD_PRIZE" (local seconds as a decimal text; missing, "0" or anything that is not a
/// decimal number means never). The window closes itself once the player holds the 30 tokens of
/// the still locked token character.
class UIPrizeShop final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIPrizeShop.prefab";
  static constexpr const char* DB_KEY_AD_PRIZE = "DB_KEY_AD_PRIZE";
  static constexpr const char* ad_prize = "Puzzle";
  /// Seconds between two ad rewards.
  static constexpr int32_t adPrizeCd = 3600;
  std::string UIName() const override { return "UIPrizeShop"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  void OnBuyPrizeHandler(const std::string& id, int32_t amount);
  void OnBtnPrizeClick();

  /// The stored time of the last ad reward; 0 for never (see the class comment).
  static int64_t LastAdReward();

  engine::Ref<engine::Button> m_CloseButton;
  engine::Ref<ShopItem> m_prizeItem;
  engine::Ref<engine::Button> m_BtnAd;
  engine::Ref<engine::Label> m_TxtDuraiton;

 protected:
  void DoAwake() override;
  void DoStart() override;
  void DoDestroy() override;

 private:
  void OnAdGiven();
  /// Closes the window once the token character can be had.
  void CloseWhenEnough();
  void RestartCountdown();
  engine::Routine Countdown();
  void SetAdReady(bool ready);

  IApp* _app = nullptr;
  IPrize* _prize = nullptr;
  IAnalysis* _analysis = nullptr;
  IAD* _ad = nullptr;
  engine::EventSubscription _adEvents;
  engine::RoutineHandle _countdown;
};

}  // namespace game
