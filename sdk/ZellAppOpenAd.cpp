/*
 * Listener callbacks keep one ad unit supplied: Init registers them and asks for the first ad, and
 * a close or a failed display asks for the next. They share the readiness flag and the retry
 * counter with the show request. They also capture this, so the object has to stay in place while
 * the listener is registered.
 */
#include "sdk/ZellAppOpenAd.h"

#include <utility>

#include "engine/core/Log.h"
#include "sdk/AdMediationStandIn.h"
#include "sdk/ZellCommon.h"
#include "sdk/ZellMaxManager.h"

namespace game {

void ZellAppOpenAd::Init(const std::string& unitId) {
  adUnitId_ = unitId;
  retryAttempt_ = 0;
  AdUnitListener listener;
  listener.onLoaded = [this](const std::string&) {
    retryAttempt_ = 0;
    appOpenReady_ = true;
    ZellMaxManager::LogAdLoad(adtype, adUnitId_);
  };
  listener.onLoadFailed =
      ZellMaxManager::RetryOnLoadFail(adtype, adUnitId_, retryAttempt_, life_, [this] { Load(); });
  listener.onDisplayed = [](const std::string&, const AdImpression& impression) {
    ZellMaxManager::LogAdShow(adtype, impression.unitId, impression);
  };
  listener.onHidden = [this](const std::string&) {
    appOpenReady_ = false;
    // The caller's action runs in a later frame, after this callback has returned and the next
    // load has been requested.
    if (onAdHiddenEventAction_) ZellCommon::DelayRunActionNext(onAdHiddenEventAction_);
    Load();
  };
  listener.onDisplayFailed = [this](const std::string&, const AdError&) {
    appOpenReady_ = false;
    Load();
  };
  // The listener goes in before the first load, so that the load's outcome has somewhere to go.
  AdMediationStandIn::Instance().SetListener(adUnitId_, adtype, std::move(listener));
  Load();
}

void ZellAppOpenAd::Load() { AdMediationStandIn::Instance().LoadAd(adUnitId_); }

void ZellAppOpenAd::ShowAppOpenAd(std::function<void()> action) {
  if (!appOpenReady_) {
    engine::Log::Error("ZELLSDK[C#]-> The App OpenAd is not ready.");
    return;
  }
  onAdHiddenEventAction_ = std::move(action);
  AdMediationStandIn::Instance().ShowAd(adUnitId_);
}

}  // namespace game
