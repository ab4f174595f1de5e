// The ad service: the one door through which the game reaches advertising.
#pragma once

#include <any>
#include <string>
#include <utility>

#include "engine/core/Task.h"

namespace game {

/// What the game and the windows ask of the ad service, reached through the service core. The
/// outcomes of rewarded requests, and unready interstitials, arrive as the bus event "ADEvent"
/// (app/ADEvent.h). Main thread.
class IAD {
 public:
  virtual ~IAD() = default;

  virtual bool IsRewardShown() const = 0;
  virtual void SetIsRewardShown(bool shown) = 0;
  /// A rewarded / interstitial ad is loaded and can be shown now.
  virtual bool IsRewardReady() = 0;
  virtual bool IsInterstitialReady() = 0;

  /// Shows a rewarded ad for the placement, or with `useCoupon` (an ad ticket was spent) grants
  /// at once. True when an ad was shown or the ticket granted; false when none became ready
  /// within about 3 seconds (then nothing is announced).
  virtual engine::Task<bool> ShowRewardAd(std::string placeId, bool useCoupon,
                                          std::any message) = 0;
  engine::Task<bool> ShowRewardAd(std::string placeId, bool useCoupon) {
    return ShowRewardAd(std::move(placeId), useCoupon, std::any{});
  }
  /// Shows an interstitial ad when one is ready (true); else announces NOREADY and gives false.
  virtual bool ShowInterstitialAD(const std::string& placeId, std::any message) = 0;
  bool ShowInterstitialAD(const std::string& placeId) {
    return ShowInterstitialAD(placeId, std::any{});
  }
  /// Tries the interstitial every `interval` seconds for `time` seconds; true at the first try
  /// that shows one. A zero or negative interval makes one try.
  virtual engine::Task<bool> ShowInterstitialADAsync(std::string placeId, std::any message,
                                                     float interval, float time) = 0;
  engine::Task<bool> ShowInterstitialADAsync(std::string placeId, float interval, float time) {
    return ShowInterstitialADAsync(std::move(placeId), std::any{}, interval, time);
  }
  virtual void ShowBannerAD() = 0;
  virtual void HideBannerAD() = 0;
  virtual void SkipInstAD() = 0;
};

}  // namespace game
