/*
 * Keeps one interstitial unit loaded and reports its loads and shows to the event log. Init sets
 * the listener before the first load, so that load's outcome is heard. A failed load comes back
 * through a delayed retry, while a close or failed display loads again at once.
 */
#include "sdk/ZellInterstitialAd.h"

#include <utility>

#include "engine/core/Log.h"
#include "sdk/AdMediationStandIn.h"
#include "sdk/ZellCommon.h"
#include "sdk/ZellMaxManager.h"

namespace game {

void ZellInterstitialAd::Init(const std::string& unitId) {
  adUnitId_ = unitId;
  retryAttempt_ = 0;
  AdUnitListener listener;
  listener.onLoaded = [this](const std::string&) {
    retryAttempt_ = 0;
    ZellMaxManager::LogAdLoad(adtype, adUnitId_);
  };
  // The counter is passed by reference and shared with onLoaded, whose reset puts the next failure
  // back to a 2 second wait.
  listener.onLoadFailed =
      ZellMaxManager::RetryOnLoadFail(adtype, adUnitId_, retryAttempt_, life_, [this] { Load(); });
  listener.onDisplayed = [](const std::string&, const AdImpression& impression) {
    engine::Log::Info("OnInterstitialDisplayedEvent -----");
    ZellMaxManager::LogAdShow(adtype, impression.unitId, impression);
  };
  listener.onHidden = [this](const std::string&) {
    if (onInterstitialHiddenEventAction_)
      ZellCommon::DelayRunActionNext(onInterstitialHiddenEventAction_);
    Load();
  };
  listener.onDisplayFailed = [this](const std::string&, const AdError&) { Load(); };
  AdMediationStandIn::Instance().SetListener(adUnitId_, adtype, std::move(listener));
  Load();
}

void ZellInterstitialAd::Load() { AdMediationStandIn::Instance().LoadAd(adUnitId_); }

bool ZellInterstitialAd::IsInterstitialReady() const {
  return !adUnitId_.empty() && AdMediationStandIn::Instance().IsReady(adUnitId_);
}

void ZellInterstitialAd::ShowInterstitial(std::function<void()> a1) {
  onInterstitialHiddenEventAction_ = std::move(a1);
  // Without a bound unit the action is stored but nothing is shown.
  if (adUnitId_.empty()) return;
  AdMediationStandIn::Instance().ShowAd(adUnitId_);
}

}  // namespace game
