// An ad service for tests: records what is asked, shows nothing.
#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "app/IAD.h"

namespace testing_support {

/// Every request is recorded; interstitials report `interstitialReady`, rewarded requests
/// resolve `rewardResult` at once (no event is sent: a test publishes the ADEvent it needs).
class FakeAD final : public game::IAD {
 public:
  struct RewardRequest {
    std::string placeId;
    bool useCoupon = false;
  };
  std::vector<std::string> shown;  // interstitial placements asked for
  std::vector<RewardRequest> rewards;
  bool interstitialReady = true;
  bool rewardResult = true;
  bool rewardShown = false;
  bool bannerShown = false;

  bool IsRewardShown() const override { return rewardShown; }
  void SetIsRewardShown(bool shown_) override { rewardShown = shown_; }
  bool IsRewardReady() override { return rewardResult; }
  bool IsInterstitialReady() override { return interstitialReady; }
  engine::Task<bool> ShowRewardAd(std::string placeId, bool useCoupon, std::any) override {
    rewards.push_back({placeId, useCoupon});
    co_return rewardResult;
  }
  bool ShowInterstitialAD(const std::string& placeId, std::any) override {
    shown.push_back(placeId);
    return interstitialReady;
  }
  engine::Task<bool> ShowInterstitialADAsync(std::string placeId, std::any message, float,
                                             float) override {
    co_return ShowInterstitialAD(placeId, std::move(message));
  }
  void ShowBannerAD() override { bannerShown = true; }
  void HideBannerAD() override { bannerShown = false; }
  void SkipInstAD() override {}
};

}  // namespace testing_support
