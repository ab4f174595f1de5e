// The ad service: rewarded and interstitial ads through the publisher SDK.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/ADEvent.h"
#include "app/IAD.h"
#include "app/IADInternal.h"

namespace game {

/// Starts the publisher SDK when the service core starts and shows ads on request through the
/// SDK's placements (sdk/ZellMaxManager); an ad ticket stands in for a rewarded ad. Every
/// rewarded outcome (GIVEN, CLOSE) and every unready interstitial (NOREADY) is announced as an
/// "ADEvent" with the latest request's placement and message: a new request replaces the one
/// before. Created by ADProvider at registration and owned by the service core for the life of
/// the process. Main thread.
class ADManager final : public IAD, public IADInternal {
 public:
  /// How long a rewarded request waits for an ad to become ready.
  static constexpr float kRewardWaitSeconds = 3.0f;
  /// The banner position code: bottom centre.
  static constexpr int kBannerPosition = 7;

  /// Reads the SDK stand-ins' settings text of the content, then StartSdk with the build's SDK
  /// configuration. Resolves at once with no error.
  engine::Task<engine::StepResult> Start() override;
  /// Sets the SDK's attribution callback, opens the SDK configuration and starts the SDK chain
  /// without waiting for it; a configuration that can't be opened starts no SDK (every ad then
  /// stays unready).
  void StartSdk(const std::string& config, const std::string& key);
  void Quit() override;

  bool IsRewardShown() const override { return m_isRewardShown; }
  void SetIsRewardShown(bool shown) override { m_isRewardShown = shown; }
  bool IsRewardReady() override;
  bool IsInterstitialReady() override;
  using IAD::ShowInterstitialAD;
  using IAD::ShowInterstitialADAsync;
  using IAD::ShowRewardAd;
  engine::Task<bool> ShowRewardAd(std::string placeId, bool useCoupon, std::any message) override;
  bool ShowInterstitialAD(const std::string& placeId, std::any message) override;
  engine::Task<bool> ShowInterstitialADAsync(std::string placeId, std::any message, float interval,
                                             float time) override;
  void ShowBannerAD() override;
  void HideBannerAD() override;
  void SkipInstAD() override { m_showWakeupStatus = false; }

  /// Set by the start, cleared by the quit, SkipInstAD and before an ad shows; read by nothing.
  bool showWakeupStatus() const { return m_showWakeupStatus; }

 private:
  void AnnounceReward(ADStatus status, bool useCoupon);

  bool m_showWakeupStatus = false;
  std::string m_currentRewardPlaceId;
  std::string m_currentInstPlaceId;
  std::any m_currentRewardMessage;
  std::any m_currentInstMessage;
  bool m_isRewardShown = false;
  /// Ends with the service: SDK callbacks that come later find it gone and do nothing.
  std::shared_ptr<char> m_life = std::make_shared<char>();
};

}  // namespace game
