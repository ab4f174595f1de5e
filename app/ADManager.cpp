/*
 * Runs the banner, interstitial and rewarded ads of one SDK manager and reports their outcomes
 * over the event bus. Start opens the SDK, and until it has ads the ready tests answer false. A
 * rewarded request stores its placement and message in members, waits for an ad, and
 * AnnounceReward later builds the event from those same members. Interstitials report only the
 * unready case on the bus; a shown one is just logged when it closes.
 */
#include "app/ADManager.h"

#include <utility>

#include "app/FXADLoading.h"
#include "app/IAnalysis.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "framework/ExtraTime.h"
#include "sdk/SdkStandInSettings.h"
#include "sdk/ZellBuildSettings.h"
#include "sdk/ZellMain.h"
#include "sdk/ZellMaxManager.h"
#include "sdk/ZellSDKConfig.h"

namespace game {

namespace {

template <class P>
void Send(const P& payload) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (core) core->Events().Publish(engine::EventBus::kDefaultChannel, payload);
}

ZellMaxManager& Ads() { return ZellMaxManager::Instance(); }

}  // namespace

engine::Task<engine::StepResult> ADManager::Start() {
  SdkStandInSettings::LoadShipped();
  StartSdk(ZellBuildSettings::Config(), ZellBuildSettings::Key());
  m_showWakeupStatus = true;
  co_return std::nullopt;
}

void ADManager::StartSdk(const std::string& data, const std::string& key) {
  // Set before Init below, so that it is in place however early the SDK reports.
  ZellMain::adjustInfoCallback() = [](const ZellAdjustInfo& info) {
    engine::Log::Info("get Attribution  " + info.ToJson());
  };
  if (std::optional<ZellSDKConfig> config =
          ZellSDKConfig::parse(data, key, true, kBannerPosition, false))
    ZellMain::Init(*config, [](const std::string&) { engine::Log::Info("finish init"); });
  else
    engine::Log::Error("ADManager: the SDK configuration can't be opened; no ad SDK starts");
}

void ADManager::Quit() { m_showWakeupStatus = false; }

bool ADManager::IsRewardReady() { return Ads().zellRewardedAd.IsRewardedAdReady(); }

bool ADManager::IsInterstitialReady() { return Ads().zellInterstitialAd.IsInterstitialReady(); }

// True means that a ticket was taken or an ad was asked to show, not that the reward is due; that
// comes with the GIVEN event. The ticket path sends it before returning.
engine::Task<bool> ADManager::ShowRewardAd(std::string placeId, bool useCoupon, std::any message) {
  m_isRewardShown = true;
  m_currentRewardPlaceId = std::move(placeId);
  m_currentRewardMessage = std::move(message);
  if (useCoupon) {
    Send(FXADLoading{false});
    AnnounceReward(ADStatus::GIVEN, true);
    co_return true;
  }
  if (!IsRewardReady()) Send(FXADLoading{true});
  // Taken before the first wait: the service can be gone when the next frame resumes this task, so
  // the check after the wait must come before any member is used.
  std::weak_ptr<char> life = m_life;
  float waited = 0;
  // Counts frame time, so at 0.5 seconds a frame the wait ends after six frames (3.0 is no longer
  // below 3.0).
  while (!IsRewardReady() && waited < kRewardWaitSeconds) {
    co_await engine::NextFrameAsync();
    if (life.expired()) co_return false;
    waited += engine::Time::deltaTime();
  }
  Send(FXADLoading{false});
  if (!IsRewardReady()) co_return false;
  m_showWakeupStatus = false;
  Ads().zellRewardedAd.ShowRewardedAd(
      [this, life] {
        if (!life.expired()) AnnounceReward(ADStatus::GIVEN, false);
      },
      [this, life] {
        if (!life.expired()) AnnounceReward(ADStatus::CLOSE, false);
      });
  co_return true;
}

// Only GIVEN is counted by the analysis service, with type 1, whether watched or paid with a
// ticket; CLOSE goes to the bus alone.
void ADManager::AnnounceReward(ADStatus status, bool useCoupon) {
  m_isRewardShown = false;
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (status == ADStatus::GIVEN)
    if (IAnalysis* analysis = core ? core->Get<IAnalysis>() : nullptr)
      analysis->RewardADEvent(m_currentRewardPlaceId, IsRewardReady(), 1, useCoupon);
  ADEvent event(m_currentRewardPlaceId, m_currentRewardPlaceId, m_currentRewardMessage, status,
                std::nullopt);
  event.IsRewardAD = true;
  Send(event);
}

bool ADManager::ShowInterstitialAD(const std::string& placeId, std::any message) {
  engine::Log::Info("ShowInterstitialAD:" + placeId);
  m_currentInstPlaceId = placeId;
  m_currentInstMessage = std::move(message);
  if (!IsInterstitialReady()) {
    ADEvent event(m_currentInstPlaceId, placeId, m_currentInstMessage, ADStatus::NOREADY,
                  std::nullopt);
    event.IsRewardAD = false;
    Send(event);
    return false;
  }
  m_showWakeupStatus = false;
  Ads().zellInterstitialAd.ShowInterstitial(
      [] { engine::Log::Info("on showInterstitialAd hidden "); });
  return true;
}

// With interval 1 and time 3 there are tries at 0, 1 and 2 seconds; the third wait uses up the
// time and no try follows it. Each unready try sends its own NOREADY event.
engine::Task<bool> ADManager::ShowInterstitialADAsync(std::string placeId, std::any message,
                                                      float interval, float time) {
  std::weak_ptr<char> life = m_life;
  while (true) {
    if (ShowInterstitialAD(placeId, message)) co_return true;
    // A gap of zero or less would never use up the time: one try only.
    if (interval <= 0) co_return false;
    co_await engine::Delay(ExtraTime::ToMilliseconds(interval));
    if (life.expired()) co_return false;
    time -= interval;
    if (time <= 0) co_return false;
  }
}

void ADManager::ShowBannerAD() { Ads().zellBannerAd.ShowBanner(); }

void ADManager::HideBannerAD() { Ads().zellBannerAd.HideBanner(); }

}  // namespace game
