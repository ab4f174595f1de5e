/*
 * Registers callbacks that report the load result of one banner unit, then has the mediation layer
 * create the banner, and passes show and hide requests on by unit id.
 */
#include "sdk/ZellBannerAd.h"

#include "sdk/AdMediationStandIn.h"
#include "sdk/ZellMaxManager.h"

namespace game {

void ZellBannerAd::Init(const std::string& unitId, int pos) {
  bannerAdUnitId_ = unitId;
  pos_ = pos;
  AdUnitListener listener;
  listener.onLoaded = [this](const std::string&) {
    ZellMaxManager::LogAdLoad(adtype, bannerAdUnitId_);
  };
  listener.onLoadFailed = [this](const std::string&, const AdError& error) {
    ZellMaxManager::LogAdLoadFail(adtype, bannerAdUnitId_, error);
  };
  AdMediationStandIn& sdk = AdMediationStandIn::Instance();
  // Set before CreateBanner, because creation starts the loading and its outcome is reported
  // through this listener.
  sdk.SetListener(bannerAdUnitId_, adtype, std::move(listener));
  sdk.CreateBanner(bannerAdUnitId_, pos_, kBackground);
}

void ZellBannerAd::ShowBanner() {
  if (!bannerAdUnitId_.empty()) AdMediationStandIn::Instance().ShowBanner(bannerAdUnitId_);
}

void ZellBannerAd::HideBanner() {
  if (!bannerAdUnitId_.empty()) AdMediationStandIn::Instance().HideBanner(bannerAdUnitId_);
}

}  // namespace game
