/*
 * Keeps one rewarded unit loaded and passes its reward and close on to the game. Init sets the
 * listener and starts the first load; ShowRewardedAd stores the actions that the callbacks
 * schedule later. Displays are logged as events and their revenue goes to the uploaders.
 */
#include "sdk/ZellRewardedAd.h"

#include <utility>

#include "sdk/AdMediationStandIn.h"
#include "sdk/ZellCommon.h"
#include "sdk/ZellMaxManager.h"
#include "sdk/ZellThirdUpload.h"

namespace game {

ZellRewardedAd::ZellRewardedAd() = default;

void ZellRewardedAd::Init(const std::string& unitId) {
  adUnitId_ = unitId;
  retryAttempt_ = 0;
  AdUnitListener listener;
  listener.onLoaded = [this](const std::string&) {
    // After three failures with waits of 2, 4 and 8 s, a successful load sets the count to 0, so
    // the next failure waits 2 s instead of 16 s.
    retryAttempt_ = 0;
    ZellMaxManager::LogAdLoad(adtype, adUnitId_);
  };
  listener.onLoadFailed =
      ZellMaxManager::RetryOnLoadFail(adtype, adUnitId_, retryAttempt_, life_, [this] { Load(); });
  listener.onDisplayed = [](const std::string&, const AdImpression& impression) {
    ZellMaxManager::LogAdShow(adtype, impression.unitId, impression);
    ZellThirdUpload::Instance().IncRevenue(static_cast<float>(impression.revenue));
  };
  // Reward and close arrive as separate callbacks, so the hidden action says nothing about whether
  // a reward was earned.
  listener.onRewardReceived = [this](const std::string&) {
    if (onRewardedAdReceivedRewardEventAction_)
      ZellCommon::DelayRunActionNext(onRewardedAdReceivedRewardEventAction_);
  };
  listener.onHidden = [this](const std::string&) {
    if (onRewardedAdHiddenEventAction_)
      ZellCommon::DelayRunActionNext(onRewardedAdHiddenEventAction_);
    Load();
  };
  listener.onDisplayFailed = [this](const std::string&, const AdError&) { Load(); };
  AdMediationStandIn::Instance().SetListener(adUnitId_, adtype, std::move(listener));
  Load();
}

void ZellRewardedAd::Load() { AdMediationStandIn::Instance().LoadAd(adUnitId_); }

bool ZellRewardedAd::IsRewardedAdReady() const {
  return !adUnitId_.empty() && AdMediationStandIn::Instance().IsReady(adUnitId_);
}

void ZellRewardedAd::ShowRewardedAd(std::function<void()> OnRewardedAction,
                                    std::function<void()> AdHiddenEventAction) {
  // Both actions are replaced even when no unit is bound, and an empty function is allowed because
  // the callbacks test for it.
  onRewardedAdReceivedRewardEventAction_ = std::move(OnRewardedAction);
  onRewardedAdHiddenEventAction_ = std::move(AdHiddenEventAction);
  if (adUnitId_.empty()) return;  // not bound to a unit: nothing to show
  AdMediationStandIn::Instance().ShowAd(adUnitId_);
}

}  // namespace game
