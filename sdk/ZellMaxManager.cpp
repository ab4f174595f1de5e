/*
 * Owns the ad placements, binds them once the mediation SDK has started, and gives them shared
 * retry and event logging. Init passes the settings on and leaves the unit ids with the start
 * callback, which calls Init on the placements and then reports "finish". The placements call back
 * into the static helpers here for their load and show events, which end up in ZellData.
 * Destroying the instance ends the placements, and with them their pending retries.
 */
#include "sdk/ZellMaxManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "sdk/AdMediationStandIn.h"
#include "sdk/ZellAdSettings.h"
#include "sdk/ZellCommon.h"
#include "sdk/ZellData.h"

namespace game {

namespace {
std::unique_ptr<ZellMaxManager> s_instance;
PD_RESET_WITH_ENGINE(ZellMaxManager) { s_instance.reset(); }
}  // namespace

// The instance is made on first use and again after an engine reset, so a reference must not be
// kept from one engine to the next.
ZellMaxManager& ZellMaxManager::Instance() {
  if (!s_instance) s_instance = std::make_unique<ZellMaxManager>();
  return *s_instance;
}

void ZellMaxManager::Init(const std::string& maxKey, const std::string& rid, const std::string& iid,
                          const std::string& bid, const std::string& oid, int pos, bool debug,
                          std::function<void(const std::string&)> finishCallback) {
  engine::Log::Info("ready init the ZellMaxManager");
  ZellAdSettings::SetDataProcessingOptions();
  AdMediationStandIn& sdk = AdMediationStandIn::Instance();
  sdk.SetSdkKey(maxKey);
  sdk.SetVerboseLogging(debug);
  // The ids are captured by value because the callback may run after Init has returned and its
  // arguments are gone.
  sdk.InitializeSdk([rid, iid, bid, oid, pos, debug, done = std::move(finishCallback)] {
    // The engine may have ended in the meantime; testing s_instance directly avoids Instance(),
    // which would create a new manager.
    if (!s_instance) return;
    engine::Log::Info("ZellMaxManager OnSdkInitializedEvent");
    if (debug) AdMediationStandIn::Instance().ShowMediationDebugger();
    ZellMaxManager& self = *s_instance;
    if (!rid.empty()) self.zellRewardedAd.Init(rid);
    if (!iid.empty()) self.zellInterstitialAd.Init(iid);
    if (!bid.empty()) self.zellBannerAd.Init(bid, pos);
    if (!oid.empty()) self.zellAppOpenAd.Init(oid);
    if (done) done("finish");
  });
}

double ZellMaxManager::RetryDelay(int retryAttempt) {
  // The first failure gives 2 s, the third 8 s and the sixth 64 s; a ninth is capped at 6 and also
  // gives 64 s.
  return std::pow(2.0, std::min(6, retryAttempt));
}

std::function<void(const std::string&, const AdError&)> ZellMaxManager::RetryOnLoadFail(
    const char* adtype, const std::string& unitId, int& retryAttempt, std::weak_ptr<void> life,
    std::function<void()> load) {
  // unitId and retryAttempt are captured by reference, so the placement must stay at the same
  // address while the handler is in use.
  return [adtype, &unitId, &retryAttempt, life = std::move(life), load = std::move(load)](
             const std::string&, const AdError& error) {
    LogAdLoadFail(adtype, unitId, error);
    // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s.
    ++retryAttempt;
    // The load action holds a bare pointer to its placement; the weak life token keeps a delayed
    // call from reaching a destroyed one.
    ZellCommon::DelayRunActionDelay(ZellCommon::WhileAlive(life, load), RetryDelay(retryAttempt));
  };
}

void ZellMaxManager::LogAdLoad(const std::string& adtype, const std::string& unitId) {
  ZellData::Instance().Log(
      "ad_load",
      ZellParams{{"mediationType", kMediationType}, {"unitId", unitId}, {"adtype", adtype}});
}

void ZellMaxManager::LogAdLoadFail(const std::string& adtype, const std::string& unitId,
                                   const AdError& info) {
  ZellData::Instance().Log("ad_load_fail", ZellParams{{"mediationType", kMediationType},
                                                      {"unitId", unitId},
                                                      {"adtype", adtype},
                                                      {"code", std::to_string(info.code)},
                                                      {"message", info.message}});
}

void ZellMaxManager::LogAdShow(const std::string& adtype, const std::string& unitId,
                               const AdImpression& adInfo) {
  ZellData::Instance().Log("ad_show", ZellParams{{"mediationType", kMediationType},
                                                 {"unitId", unitId},
                                                 {"adtype", adtype},
                                                 {"network_firm_id", adInfo.networkName},
                                                 {"adsource_id", adInfo.unitId},
                                                 {"network_placement_id", adInfo.placement},
                                                 {"ecpm", engine::DoubleToText(adInfo.revenue)}});
}

}  // namespace game
