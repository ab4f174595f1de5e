// The ad service: the one door through which the game reaches advertising.
#pragma once

namespace game {

/// What the game and the windows ask of the ad service, reached through the service core.
/// TODO(ads): IsRewardShown, the readiness tests, ShowRewardAd, ShowInterstitialAD and its
/// retried form, the banner and SkipInstAD arrive with the ad service's own work.
class IAD {
 public:
  virtual ~IAD() = default;
};

}  // namespace game
