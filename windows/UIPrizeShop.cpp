/*
 * Sells prize tokens for diamonds or grants one for a rewarded ad. Both ways add the tokens
 * through the prize service, show a reward tip and then check whether the window can close. The ad
 * path is split: the click merely requests the ad, and the reward arrives later as an event on the
 * bus. Its time goes into the preferences, from which the countdown is rebuilt, so the waiting
 * time carries over when the window is reopened.
 */
#include "windows/UIPrizeShop.h"

#include <charconv>
#include <system_error>

#include "app/ADEvent.h"
#include "app/GameConst.h"
#include "app/IAD.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IPrize.h"
#include "app/PlayerNotices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/ContentName.h"
#include "engine/save/Preferences.h"
#include "engine/service/EventBus.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/uikit/ScriptHost.h"
#include "framework/CompEx.h"
#include "framework/ExtraTime.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "windows/RewardTip.h"
#include "windows/ShopItem.h"
#include "windows/UIDiamondContext.h"

namespace game {

PD_REGISTER_WINDOW(UIPrizeShop);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIPrizeShop::PrefabPath};
constexpr const char* kEntryId = "prize_100";
constexpr int32_t kPrice = 100;
// This is the label for the price and `kPrice` is the sum charged, so the two must be changed
// together.
constexpr const char* kPriceText = "100";
constexpr const char* kEntryIcon = "prize";
constexpr const char* kBuyReport = "Buy_diamondchest";
// Reward kind 2 is the prize token, as in the toast window.
constexpr int kPrizeKind = 2;
constexpr int kLeastAmount = 5;
constexpr int kMostAmount = 8;
}  // namespace

void UIPrizeShop::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
  in(_prize, "_prize");
  in(_analysis, "_analysis");
  in(_ad, "_ad");
}

void UIPrizeShop::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_CloseButton", m_CloseButton);
  b("m_prizeItem", m_prizeItem);
  b("m_BtnAd", m_BtnAd);
  b("m_TxtDuraiton", m_TxtDuraiton);
}

int64_t UIPrizeShop::LastAdReward() {
  const std::string text = engine::Preferences::Shared().GetString(DB_KEY_AD_PRIZE, "0");
  int64_t stamp = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, stamp);
  // Parsing stops at the first character that isn't part of a number, so "12ab" is caught by the
  // end check and a value too large for 64 bits by the error code. A missing preference reads as
  // "0" and passes without a warning.
  if (error != std::errc() || at != end || text.empty()) {
    engine::Log::Warn(std::string("UIPrizeShop: the stored time of the last ad reward ('") + text +
                      "') is not a number; the ad counts as never watched");
    return 0;
  }
  return stamp;
}

void UIPrizeShop::DoAwake() {
  CUIBehaviour::DoAwake();
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    _adEvents = core->Events().Subscribe<ADEvent>(
        engine::EventBus::kDefaultChannel, [this](const ADEvent& event) {
          // The channel carries events of other ad places and states too; without both tests a
          // foreign ad would pay out a token here.
          if (event.Status == ADStatus::GIVEN && event.Data.PlaceId == ad_prize) OnAdGiven();
        });
}

void UIPrizeShop::DoStart() {
  CUIBehaviour::DoStart();
  if (m_BtnAd) m_BtnAd->onClick.AddListener([this] { OnBtnPrizeClick(); });
  if (m_CloseButton) m_CloseButton->onClick.AddListener([this] { Close(); });
  if (ShopItem* entry = m_prizeItem.Get()) {
    entry->gameObject()->SetActive(true);
    // The upper bound of the draw is exclusive, hence the + 1: Range(5, 9) gives 5 to 8.
    entry->ShowPrize(
        kEntryId, engine::Random::Range(kLeastAmount, kMostAmount + 1), kPriceText,
        _app ? _app->DailySprite(kEntryIcon) : nullptr,
        [this](const std::string& id, int32_t amount) { OnBuyPrizeHandler(id, amount); });
  }
  RestartCountdown();
}

void UIPrizeShop::DoDestroy() {
  _adEvents.Unsubscribe();
  CUIBehaviour::DoDestroy();
}

// The id is ignored because the shop has a single entry.
void UIPrizeShop::OnBuyPrizeHandler(const std::string&, int32_t amount) {
  if (!_app || !_prize) return;
  // Exactly 100 diamonds are enough; 99 open the shortage dialog and change nothing.
  if (_app->Diamond() < kPrice) {
    if (IUI* ui = engine::ServiceCore::Main() ? engine::ServiceCore::Main()->Get<IUI>() : nullptr)
      ui->OpenUI<UIDiamondContext>();
    return;
  }
  // The tokens are granted before the diamonds are taken, so a refused grant costs the player
  // nothing.
  if (!_prize->TryGainPackagePrize(amount, true)) return;
  // Reported before the deduction, so the balance sent is the old one: with 250 held it sends 100
  // and 250, and 150 remain afterwards.
  if (_analysis) _analysis->DiamondEvent(kPrice, _app->Diamond(), 2, kBuyReport);
  _app->AddDiamond(-kPrice);
  ShowRewardTip(kPrizeKind, PlayerNotices::Amount(amount));
  if (ShopItem* entry = m_prizeItem.Get()) entry->Flash();
  CloseWhenEnough();
}

void UIPrizeShop::OnBtnPrizeClick() {
  if (!_ad) {
    engine::Log::Warn(std::string("UIPrizeShop: no ad service; the rewarded ad '") + ad_prize +
                      "' can't be shown");
    return;
  }
  const bool useCoupon = _app && _app->UseADTicket();
  // The result isn't awaited; the reward comes back through the subscription made in DoAwake.
  _ad->ShowRewardAd(ad_prize, useCoupon).Forget();
}

void UIPrizeShop::OnAdGiven() {
  if (_prize) _prize->TryGainPackagePrize(1, true);
  ShowRewardTip(kPrizeKind, "x1");
  CloseWhenEnough();
  engine::Preferences& preferences = engine::Preferences::Shared();
  // The stamp must be set before RestartCountdown, which reads it back from the preferences. A
  // failed save is logged and doesn't take the token back.
  preferences.SetString(DB_KEY_AD_PRIZE, std::to_string(ExtraTime::GetLocalTimeStamp()));
  if (!preferences.Save())
    engine::Log::Error("UIPrizeShop: the time of the ad reward could not be written");
  RestartCountdown();
}

void UIPrizeShop::CloseWhenEnough() {
  // Same threshold as the package window: 30 tokens close the shop, 29 don't. Once the character
  // is unlocked the shop stays open whatever the count.
  if (_prize && !_prize->IsSkinUnlock(GameConst::Tote1LockKey) &&
      _prize->GetPrizeAmount() > GameConst::TOTE_UNLOCK_PRIZE_COST - 1)
    Close();
}

void UIPrizeShop::RestartCountdown() {
  engine::ScriptHost* h = host();
  if (!h) return;
  // Stopping the old routine first keeps two countdowns from writing to the same label and button.
  h->StopRoutine(_countdown);
  _countdown = h->StartRoutine(Countdown());
}

void UIPrizeShop::SetAdReady(bool ready) {
  if (m_TxtDuraiton) m_TxtDuraiton->gameObject()->SetActive(!ready);
  if (m_BtnAd) CompEx::SetEnable(m_BtnAd.Get(), ready);
}

engine::Routine UIPrizeShop::Countdown() {
  const int64_t stamp = LastAdReward();
  if (stamp == 0) {
    SetAdReady(true);
    co_return;
  }
  SetAdReady(false);
  // The clock is read once, and each one-second wait then adds 1. A reward 600 s old starts at
  // 3000 s left; one 4000 s old makes the button ready in the first round, before any wait.
  const int64_t passed = ExtraTime::GetLocalTimeStamp() - stamp;
  // Only the host is held across the waits: the window lives exactly as long as it.
  engine::Ref<engine::ScriptHost> self(host());
  for (int64_t counter = 0;; ++counter) {
    // The window may have gone during the wait, so the host is tested before each use.
    if (!self) co_return;
    auto* window = static_cast<UIPrizeShop*>(self->behaviour());
    if (passed + counter >= adPrizeCd) {
      window->SetAdReady(true);
      co_return;
    }
    if (window->m_TxtDuraiton)
      window->m_TxtDuraiton->text = ExtraTime::FormatHMS(adPrizeCd - (passed + counter), ":");
    co_await engine::WaitSeconds{1};
  }
}

}  // namespace game
